/*
 * Starts the label tool as a process of its own on recipient lists in a temporary folder and
 * checks what its user gets: the exit code, the messages, and the PDF or image files. The fixture
 * supplies the folder, a configuration folder and, where a test needs it, a font configuration
 * that hides the system's other fonts. Printed files are then examined by pdffonts or by reading
 * single pixels. The last test takes a shorter way and calls the workbook reader in process.
 */
#include <gtest/gtest.h>

#include <QString>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "base/encoding.h"
#include "tests/support/configFolderScope.h"
#include "tests/support/labelToolRun.h"
#include "tools/labelprint/workbookRecipients.h"

// mailora-labels end to end: fonts without Hangul, outlines, margins of 0 and image pages.

namespace mailora::testing {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The test framework builds a new fixture for each test, so the folder, the configuration and the
// counter start afresh, while several runs inside one test share them. Files of those runs
// therefore need names that differ wherever a leftover would mislead a check.
class LabelPrintRunTest : public ::testing::Test {
  protected:
    // Bare output names in the arguments, such as blank.pdf, end up in dir, which is where the
    // tests look for them afterwards.
    ToolRun run(const QStringList& arguments, const QString& fontConfig = QString()) {
        return runLabelTool(QStringLiteral(MAILORA_LABELS_EXECUTABLE), dir.path(), config.path(),
                            arguments, fontConfig);
    }

    QString write(const QString& name, const QByteArray& bytes) {
        return writeTestFile(dir.path(), name, bytes);
    }

    // A font configuration that knows only the fonts of these folders.
    QString fontConfig(const QStringList& folders) {
        // No system configuration is included, so a font outside the listed folders stays unknown
        // to the tool whatever the machine has installed.
        QByteArray xml =
            "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
            "<fontconfig>";
        for (const QString& folder : folders) xml += "<dir>" + folder.toUtf8() + "</dir>";
        // The font cache goes into the temporary folder too, which keeps these narrow
        // configurations apart from the user's own cache.
        xml += "<cachedir>" + dir.filePath(QStringLiteral("fontcache")).toUtf8() +
               "</cachedir></fontconfig>";
        // The counter is raised before use, giving fonts-1.conf, then fonts-2.conf, so a second
        // configuration in one test does not replace the first.
        return write(QStringLiteral("fonts-%1.conf").arg(++configs), xml);
    }

    // Returns the table pdffonts prints, to be searched for part of a name: an embedded subset is
    // listed with a prefix, as in ABCDEF+NanumSquare, so a comparison with the whole name would
    // fail.
    QString pdfFonts(const QString& pdf) {
        QProcess process;
        process.start(QStringLiteral(PDFFONTS_EXECUTABLE), {pdf});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Writes count recipients with the six fields name, title, postcode, address, detail and memo;
    // the two tabs at the end leave the last two empty. One arg(i) fills both places of %1, so
    // recipient 3 is 수신인3 at 세종대로 3.
    QString list(int count) {
        QByteArray tsv;
        for (int i = 1; i <= count; ++i)
            tsv += u("수신인%1\t과장\t03172\t서울특별시 종로구 세종대로 %1\t\t\n").arg(i).toUtf8();
        return write(QStringLiteral("list.tsv"), tsv);
    }

    QTemporaryDir dir;
    ConfigFolderScope config;
    int configs = 0;
};

// A list read as names alone gives no label: nothing is printed, and the message says what was
// looked for.
TEST_F(LabelPrintRunTest, AListItReadsNoLabelFromIsAnErrorNamingWhatItLookedFor) {
    // The first two lists hold no tab, so each line is a single field to a reader that splits at
    // tabs. The third does split, into a name and a title, but has no address.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"commas.txt", u("성명,우편번호,주소\n홍길동,03172,서울 종로구 세종대로 1\n").toUtf8()},
        {"semicolons.txt", u("홍길동;03172;서울 종로구 세종대로 1\n").toUtf8()},
        {"names.txt", u("홍길동\t과장\n김철수\n").toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(QString::fromUtf8(c.name), c.bytes);
        const ToolRun result = run({QStringLiteral("-o"), QStringLiteral("blank.pdf"), file});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.err.contains(u("no label read from")) &&
                    result.err.contains(u("tab-separated")) && result.err.contains(u("우편번호")))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("blank.pdf"))));
    }
}

TEST_F(LabelPrintRunTest, WithoutAFontForHangulNothingIsPrintedAndTheFontIsNamed) {
    const QString file = list(3);
    // DejaVu gives the tool a working font that lacks Hangul, so the refusal must come from
    // looking at what the font covers, not from finding no font.
    const ToolRun noHangul = run({QStringLiteral("-o"), QStringLiteral("none.pdf"), file},
                                 fontConfig({QStringLiteral("/usr/share/fonts/truetype/dejavu")}));
    EXPECT_EQ(noHangul.exitCode, 1);
    EXPECT_TRUE(
        noHangul.err.contains(u("no installed font prints Hangul: the label font 맑은 고딕")))
        << noHangul.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));

    // This folder is never created, so there is no font at all. That has to end in the same
    // message and exit code as a font without Hangul.
    const ToolRun noFont = run({QStringLiteral("-o"), QStringLiteral("none.pdf"), file},
                               fontConfig({dir.filePath(QStringLiteral("no-fonts-here"))}));
    EXPECT_EQ(noFont.exitCode, 1);
    EXPECT_TRUE(noFont.err.contains(u("no installed font prints Hangul")))
        << noFont.err.toStdString();
}

TEST_F(LabelPrintRunTest, AFaceWithoutHangulFallsBackToAnInstalledFontThatHasIt) {
    const QString file = list(3);
    // NanumSquare alone is no face the formats name nor one they map to; Droid Sans Fallback
    // holds too few syllables to be used.
    const QString folder = dir.filePath(QStringLiteral("square"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Linking the one file into a folder of its own keeps its neighbours in the nanum folder out
    // of the configuration; with them there, no fallback might be needed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/fonts/truetype/nanum/NanumSquareR.ttf"),
                            folder + QStringLiteral("/NanumSquareR.ttf")));
    const ToolRun fallback =
        run({QStringLiteral("-o"), QStringLiteral("fallback.pdf"), file},
            fontConfig({QStringLiteral("/usr/share/fonts/truetype/dejavu"),
                        QStringLiteral("/usr/share/fonts/truetype/droid"), folder}));
    ASSERT_EQ(fallback.exitCode, 0) << fallback.err.toStdString();
    // Exit code 0 does not tell which face was chosen, so the fonts named in the PDF decide.
    const QString fonts = pdfFonts(dir.filePath(QStringLiteral("fallback.pdf")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("NanumSquare"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DroidSansFallback"))) << fonts.toStdString();

    // The same run without NanumSquare leaves Droid Sans Fallback as the only listed font with any
    // Hangul. The tool must stop here rather than print names with syllables missing.
    const ToolRun tooFew =
        run({QStringLiteral("-o"), QStringLiteral("few.pdf"), file},
            fontConfig({QStringLiteral("/usr/share/fonts/truetype/dejavu"),
                        QStringLiteral("/usr/share/fonts/truetype/droid"),
                        QStringLiteral("/usr/share/fonts/truetype/liberation2")}));
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_TRUE(tooFew.err.contains(u("no installed font prints Hangul")))
        << tooFew.err.toStdString();
}

TEST_F(LabelPrintRunTest, ImagePagesAreWrittenOneByOneAndOutlinesStandAtMarginsOfZero) {
    const QString file = list(30);  // LS-3108 holds 14: three pages
    // 30 labels fill 14 + 14 + 2 places. The first page keeps the name given, and later pages get
    // their number before the extension: page.png, page-2.png, page-3.png.
    const ToolRun result =
        run({QStringLiteral("-f"), QStringLiteral("LS-3108"), QStringLiteral("--outline"),
             QStringLiteral("--top-margin"), QStringLiteral("0"), QStringLiteral("--left-margin"),
             QStringLiteral("0"), QStringLiteral("--png"), QStringLiteral("page.png"), file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(
        result.out.contains(u("page.png: pages 1-3 of 3, 30 labels in format 2×7 폼텍 "
                              "LS-3108")))
        << result.out.toStdString();
    for (const char* name : {"page.png", "page-2.png", "page-3.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;

    // 150 dpi: the outline of label 2 begins at its pitch of 101.6 mm, that of label 1 at the
    // paper's edge; without --outline neither is drawn
    const QImage outlined(dir.filePath(QStringLiteral("page.png")));
    // 101.6 mm are 4 inches, so pitchX is 4 × 150 = 600 pixels, and 19.0 mm come to 112 pixels for
    // midY. With both margins at 0 these need no offset, and the limit of 230 accepts a thin grey
    // line as well as a black one.
    const int pitchX = qRound(101.6 / 25.4 * 150);
    const int midY = qRound(19.0 / 25.4 * 150);
    EXPECT_LT(qGray(outlined.pixel(pitchX, midY)), 230);
    EXPECT_LT(qGray(outlined.pixel(0, midY)), 230);

    const ToolRun plain = run({QStringLiteral("-f"), QStringLiteral("LS-3108"),
                               QStringLiteral("--png"), QStringLiteral("plain.png"), file});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QImage sticker(dir.filePath(QStringLiteral("plain.png")));
    // This run is given no margins, so the second column is looked for 4.7 mm further right: 28
    // pixels, at x 628 and y 192. The value must be exactly 255, because even a faint line would
    // darken the pixel.
    EXPECT_EQ(qGray(sticker.pixel(pitchX + qRound(4.7 / 25.4 * 150), midY + 80)), 255);
}

// A long address that wraps and is still cut, and a long detail, are told in one line with their
// count and the first line, in the language of the messages.
TEST_F(LabelPrintRunTest, CutAddressesAreCountedInOneWarningLine) {
    QString tooLong;
    for (int i = 0; i < 12; ++i) tooLong += u("서울특별시 노원구 상계동 109동 ");
    QString longDetail;
    for (int i = 0; i < 6; ++i) longDetail += u("벽산아파트단지내상가 204호 ");
    QByteArray tsv;
    tsv += u("수신인1\t\t03172\t서울특별시 종로구 세종대로 1\t\t\n").toUtf8();
    tsv += u("수신인2\t\t03172\t%1\t\t\n").arg(tooLong).toUtf8();
    tsv += u("수신인3\t\t03172\t서울특별시 종로구 세종대로 3\t%1\t\n").arg(longDetail).toUtf8();
    const QString file = write(QStringLiteral("long.tsv"), tsv);
    const QByteArray locale = qgetenv("LC_ALL");
    const struct {
        const char* locale;
        const char* warning;
    } cases[] = {
        {"C.UTF-8",
         "mailora-labels: the address of 2 labels does not fit its box even at the smallest size "
         "and is cut (first: line 2)"},
        {"ko_KR.UTF-8",
         "mailora-labels: 라벨 2개의 주소가 칸에 다 들어가지 않아 잘립니다 (처음: 2번째 줄)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The tool inherits this environment, and LC_ALL outranks LC_MESSAGES and LANG, so this
        // one variable settles the language of its messages.
        qputenv("LC_ALL", c.locale);
        const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("LS-3108"),
                                    QStringLiteral("--png"), QStringLiteral("long.png"), file});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // the count first, then each cut label by its line
        const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines[0], u(c.warning)) << result.err.toStdString();
        // Only the summary carries this bracket, in one language or the other, so the two counts
        // together must make 1 however many labels are cut.
        EXPECT_EQ(result.err.count(QStringLiteral("(first:")) +
                      result.err.count(QStringLiteral("(처음:")),
                  1)
            << result.err.toStdString();
    }
    qputenv("LC_ALL", locale);
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

// A CSV list is read by its headings like a workbook: its title above them is no recipient, its
// columns are found whatever their order and marks, and a road-name address stands in for an
// empty lot-number one.
TEST(WorkbookRecipients, ACsvListIsReadByItsHeadingsBelowItsTitle) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The title row is padded with empty fields, one heading carries an asterisk, and the columns
    // stand in another order than the recipient's fields. The second recipient has neither a
    // postcode nor a lot-number address, so only the road-name column can supply one.
    const std::string text =
        "연말 발송 명단;;;;\r\n"
        "우편번호*;수령인;지번주소;도로명주소;직책\r\n"
        "03172;홍길동;서울 종로구 세종로 1;서울 종로구 세종대로 1;과장\r\n"
        ";김철수;;부산 중구 중앙대로 2;\r\n";
    // The bytes are stored as CP949, the Korean Windows encoding, without any mark that says so;
    // the reader has to recognise it or the headings would not match.
    file.write(QByteArray::fromStdString(utf16ToCp949(utf8ToUtf16(text))));
    // Closing writes out what QFile still buffers, which must happen before the reader opens the
    // same path.
    file.close();
    ASSERT_TRUE(labelprint::isWorkbook(path));
    int firstRow = 0;
    const std::vector<labelprint::Recipient> recipients =
        labelprint::readWorkbookRecipients(path, &firstRow);
    // Rows count from 1: the title is row 1, the headings row 2, so the first recipient is in row
    // 3.
    EXPECT_EQ(firstRow, 3);
    ASSERT_EQ(recipients.size(), 2u);
    // name, title, postcode, address, detail, memo
    EXPECT_EQ(recipients[0][0], QStringLiteral("홍길동"));
    EXPECT_EQ(recipients[0][1], QStringLiteral("과장"));
    EXPECT_EQ(recipients[0][2], QStringLiteral("03172"));
    // This row fills both address columns, and the lot-number address wins over the road-name one.
    EXPECT_EQ(recipients[0][3], QStringLiteral("서울 종로구 세종로 1"));
    EXPECT_EQ(recipients[1][0], QStringLiteral("김철수"));
    EXPECT_EQ(recipients[1][3], QStringLiteral("부산 중구 중앙대로 2"));
}

}  // namespace
}  // namespace mailora::testing
