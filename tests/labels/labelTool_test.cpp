/*
 * Runs the label tool as a separate process and judges it by its exit code, its two output streams
 * and the files it leaves. A test writes its input into a temporary folder, starts the tool there
 * through run, and where a PDF is expected turns it back into text with pdftotext. Stored formats
 * travel through a settings store that the test process writes and the tool then reads, so
 * storeFormat has to come before run. Page texts from pdfPages have their blanks removed, and what
 * is searched for in them must be written without blanks too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "base/encoding.h"
#include "labels/builtInLabelFormats.h"
#include "labels/labelFormat.h"
#include "labels/labelTexts.h"
#include "store/registry.h"
#include "tests/labels/labelTestSupport.h"
#include "tests/support/labelToolRun.h"

// mailora-labels end to end: a recipients file or workbook in, pages of labels out.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// GoogleTest builds a new fixture for each test, so files and stored formats of one test cannot
// reach another.
class LabelToolTest : public ::testing::Test {
  protected:
    // The tool works in the test's folder, so relative names such as labels.pdf are found under
    // dir. It is another process and gets the settings folder as a path.
    ToolRun run(const QStringList& arguments) {
        return runLabelTool(QStringLiteral(MAILORA_LABELS_EXECUTABLE), dir.path(), config.path(),
                            arguments);
    }

    QString write(const QString& name, const QByteArray& bytes) {
        return writeTestFile(dir.path(), name, bytes);
    }

    // The argument "-" sends the text to standard output. Page breaks are form feeds, removed
    // unless the caller wants to split at them.
    QString pdfText(const QString& pdf, bool keepPageBreaks = false) {
        QProcess process;
        process.start(QStringLiteral(PDFTOTEXT_EXECUTABLE), {pdf, QStringLiteral("-")});
        // Also false when the program could not be started. EXPECT is needed here, because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(process.waitForFinished(60000));
        // A control character stays and fails the comparisons.
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        if (!keepPageBreaks) text.remove(QLatin1Char('\f'));
        return text;
    }

    // The text of each page of a PDF, without blanks: pdftotext puts one where letters stand
    // apart, as those of a spaced name do.
    QStringList pdfPages(const QString& pdf) {
        // pdftotext ends each page with a form feed, so two pages split into three parts, the last
        // one empty. The next line drops one such part at most, so a blank page before it still
        // counts.
        QStringList pages = pdfText(pdf, true).remove(QLatin1Char(' ')).split(QChar(u'\f'));
        if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    // A copy of a workbook of the source tree in the test's folder, so that no run opens (and
    // locks) the shared original.
    QString copied(const QString& original) {
        const QString path = dir.filePath(QFileInfo(original).fileName());
        // QFile::copy does not overwrite, so copying the same workbook twice within a test would
        // fail here.
        EXPECT_TRUE(QFile::copy(original, path)) << original.toStdString();
        return path;
    }

    // Writes a format record into the settings store the tool reads.
    void storeFormat(int slot, const QStringList& fields) {
        // The slot number, written as text, is the name of the value, and the joined record is its
        // content.
        regWriteValue(RegRoot::currentUser, labelRegistryKey, QString::number(slot),
                      joinLabelFormat(fields));
    }

    // Deleted with everything in it when the fixture goes, so tests need no cleanup of their own.
    QTemporaryDir dir;
    ConfigFolderScope config;
};

// One line per recipient with six columns: name, title, postcode, address, detail and an empty
// memo. Numbers in the names let a test tell which page a recipient landed on.
QByteArray recipientList(int count) {
    QByteArray tsv = "\xEF\xBB\xBF";  // byte-order mark, CR LF line ends
    for (int i = 1; i <= count; ++i) {
        // Each arg call fills the lowest place marker left, so the order of the calls matters. The
        // second one pads to two digits: recipient 7 gets 100-007. From 100 on the postcode would
        // grow a digit too long.
        tsv += u("수신인%1\t과장\t100-0%2\t서울특별시 중구 %3번지\t%4호\t\r\n")
                   .arg(i)
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(i)
                   .toUtf8();
    }
    return tsv;
}

// Fifteen recipients on a sheet of 14 labels: the first page takes 14 and the second takes one.
TEST_F(LabelToolTest, PrintsEveryPageIntoOnePdfWithItsHeader) {
    const QString file = write(QStringLiteral("list.tsv"), recipientList(15));

    const ToolRun all = run({QStringLiteral("--format"), QStringLiteral("2x7"), file});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    // The letter x on the command line matches the × in the format's name.
    EXPECT_TRUE(all.out.contains(u("labels.pdf: pages 1-2 of 2, 15 labels in format 2×7 (14매용)")))
        << all.out.toStdString();
    const QStringList pages = pdfPages(dir.filePath(QStringLiteral("labels.pdf")));
    // Must hold before pages[1] is read.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/2"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u("수신인14")));
    EXPECT_FALSE(pages[0].contains(u("수신인15")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2/2")));
    EXPECT_TRUE(pages[1].contains(u("수신인15")));

    // Chooses the same format by its slot number and prints the second page alone. Its header
    // still reads 2/2, as the total counts the whole job and not the printed pages.
    const ToolRun second =
        run({QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("--page"),
             QStringLiteral("2"), QStringLiteral("-o"), QStringLiteral("second.pdf"),
             QStringLiteral("--paper"), QStringLiteral("plain"), file});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const QStringList page2 = pdfPages(dir.filePath(QStringLiteral("second.pdf")));
    ASSERT_EQ(page2.size(), 1);
    EXPECT_TRUE(page2[0].contains(u("수신인15")));
    EXPECT_TRUE(page2[0].contains(QStringLiteral("2/2")));
    EXPECT_FALSE(page2[0].contains(u("수신인14")));
}

TEST_F(LabelToolTest, PageRangesFollowThePrintDialogsRules) {
    // 30 recipients on 2×6: three pages.
    const QString file = write(QStringLiteral("list.tsv"), recipientList(30));
    struct Case {
        const char* pages;
        int printed;        // pages in the PDF; 0: none written
        const char* first;  // the header of its first page
    };
    // A start of 0 counts as page 1, an open end runs to the last page, and an end past it is cut
    // to 3. A reversed range prints nothing but is no error.
    const Case cases[] = {
        {"0-2", 2, "1/3"}, {"2-", 2, "2/3"}, {"3", 1, "3/3"}, {"2-9", 2, "2/3"}, {"3-2", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // Each case has its own output name; with a shared one, the PDF of an earlier case would
        // break the check that the reversed range writes no file.
        const QString output = QStringLiteral("range-%1.pdf").arg(QString::fromLatin1(c.pages));
        const ToolRun result = run({QStringLiteral("--pages"), QString::fromLatin1(c.pages),
                                    QStringLiteral("-o"), output, file});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (c.printed == 0) {
            EXPECT_FALSE(QFile::exists(dir.filePath(output)));
            EXPECT_TRUE(result.out.contains(QStringLiteral("nothing to print")));
            continue;
        }
        const QStringList pages = pdfPages(dir.filePath(output));
        ASSERT_EQ(pages.size(), c.printed);
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(c.first))) << pages[0].toStdString();
    }
    // A range that cannot be read is refused with code 2, unlike the reversed range above, which
    // ends with 0.
    const ToolRun bad = run({QStringLiteral("--pages"), QStringLiteral("two"), file});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--pages takes")));
}

TEST_F(LabelToolTest, ImagePagesAfterTheFirstAreNamedByTheirPageNumber) {
    const QString file = write(QStringLiteral("list.tsv"), recipientList(30));
    // The first printed page takes the given name unchanged, although it is page 2. The next one
    // gets its page number in the job, not a running count: page 3 becomes out-3.png.
    const ToolRun result = run({QStringLiteral("--png"), QStringLiteral("out.png"),
                                QStringLiteral("--pages"), QStringLiteral("2-3"), file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.png"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out-3.png"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out-2.png"))));
}

TEST_F(LabelToolTest, ReadsTheRecipientsSheetOfAWorkbook) {
    const QString workbook = copied(QStringLiteral(MAILORA_EXAMPLE_WORKBOOK));
    const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("2x8"), workbook});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The end of the range is left open here; the header check below ties the total to the number
    // of pages found.
    EXPECT_TRUE(result.out.contains(QStringLiteral("labels.pdf: pages 1-")))
        << result.out.toStdString();
    const QStringList pages = pdfPages(dir.filePath(QStringLiteral("labels.pdf")));
    ASSERT_FALSE(pages.isEmpty());
    // Row 1 holds the headings and is never printed.
    EXPECT_FALSE(pages[0].contains(u("상세주소")));
    EXPECT_TRUE(pages[0].contains(u("김민준"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/%1").arg(pages.size())));
}

TEST_F(LabelToolTest, ReadsAListInItsOwnColumnsFromTheSheetItsHeadingsName) {
    // An Excel 97 registered-mail upload: the list on its second sheet, name in E, postcode in F,
    // address in G and H.
    const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("2x8"),
                                copied(QStringLiteral(MAILORA_REGISTERED_LIST))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList pages = pdfPages(dir.filePath(QStringLiteral("labels.pdf")));
    ASSERT_EQ(pages.size(), 1);
    // These texts come from the list's own name, postcode and address columns, though no option
    // tells the tool which sheet or columns to read.
    for (const char* shown : {"김민준", "세종대로", "111-3", "정예준"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(shown))) << shown;
    // Blanks are removed from the expected text as pdfPages removes them from the page. Otherwise
    // a text with a blank could not be found even if printed, and the check would always pass.
    for (const char* left : {"수수료", "2024-001", "우편번호 있음", "등기 우편", "규격", "강하은"})
        EXPECT_FALSE(pages[0].contains(QString::fromUtf8(left).remove(QLatin1Char(' ')))) << left;
}

TEST_F(LabelToolTest, SlotNumberChoosesThatSlotEvenWhenAnEarlierNameContainsItsName) {
    // A stored format named 2×6 in slot 4: the name is part of slot 0's "2×6 (12매용)".
    QStringList fields = splitLabelFormat(builtInLabelFormats()[0]);
    // Starting from a built-in record keeps the other fields usable; the name alone changes.
    fields[recordField::name] = u("2×6");
    storeFormat(4, fields);
    const QString file = write(QStringLiteral("one.tsv"), u("이름\t\t\t주소\t\t\n").toUtf8());
    const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("4"), file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The line end is what tells the two formats apart: the name in slot 0 goes on after 2×6, so
    // it cannot end the line there.
    EXPECT_TRUE(result.out.endsWith(u("in format 2×6\n"))) << result.out.toStdString();
}

TEST_F(LabelToolTest, PageOptionsComeFromTheFormatUnlessGiven) {
    // A stored format whose page options all differ from the built-in formats' own.
    QStringList fields = splitLabelFormat(builtInLabelFormats()[0]);
    fields[recordField::zipcodeDash] = QStringLiteral("0");
    fields[recordField::honorific] = u(" 귀중");
    fields[recordField::nameSpace] = QStringLiteral("0");
    storeFormat(4, fields);
    const QString file =
        write(QStringLiteral("one.tsv"), u("홍길동\t부장\t100-011\t서울 중구\t\t\n").toUtf8());
    // Each call overwrites the same labels.pdf, so the text is read back before the next run. It
    // uses EXPECT because it returns a value.
    auto pageText = [&](const QStringList& options) {
        const ToolRun result = run(QStringList{QStringLiteral("-f"), QStringLiteral("4")} +
                                   options + QStringList{file});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return pdfText(dir.filePath(QStringLiteral("labels.pdf")));
    };
    // Takes a copy, so the caller's text keeps its blanks for the checks that need them.
    auto withoutBlanks = [](QString text) { return text.remove(QLatin1Char(' ')); };

    // With no options given, the stored format decides: the postcode loses its dash, 100-011
    // becoming 100011, and the letters of the name stand together.
    const QString own = pageText({});
    EXPECT_TRUE(withoutBlanks(own).contains(QStringLiteral("100011"))) << own.toStdString();
    EXPECT_TRUE(withoutBlanks(own).contains(u("부장귀중"))) << own.toStdString();
    EXPECT_TRUE(own.contains(u("홍길동"))) << own.toStdString();

    // The options win over the stored format. The spaced name is checked twice below: it must be
    // missing from the raw text, where blanks part its letters, and present once the blanks are
    // gone.
    const QString given =
        pageText({QStringLiteral("--dash"), QStringLiteral("on"), QStringLiteral("--honorific"),
                  u("님"), QStringLiteral("--name-spacing"), QStringLiteral("on")});
    EXPECT_TRUE(withoutBlanks(given).contains(QStringLiteral("100-011"))) << given.toStdString();
    EXPECT_TRUE(withoutBlanks(given).contains(u("부장님"))) << given.toStdString();
    EXPECT_FALSE(given.contains(u("홍길동"))) << given.toStdString();
    EXPECT_TRUE(withoutBlanks(given).contains(u("홍길동"))) << given.toStdString();
}

TEST_F(LabelToolTest, ReadsCodePage949Files) {
    // The first letter of the name exists in code page 949 but not in the smaller KS X 1001 set,
    // so a decoder for plain EUC-KR would lose it.
    const std::string line = utf16ToCp949(u"똠방각하\t\t123-456\t경기도 수원시 팔달구\t\t") + "\n";
    const QString file = write(QStringLiteral("cp949.tsv"), QByteArray::fromStdString(line));
    const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("3x8"), file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Looks for a single letter, since name spacing can set the letters of a longer match apart.
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("labels.pdf"))).contains(u("똠")));
}

TEST_F(LabelToolTest, BadRequestsFailWithAReason) {
    // One recipient makes one page, which puts --page 2 past the end.
    const QString file = write(QStringLiteral("one.tsv"), u("이름\t\t\t주소\t\t\n").toUtf8());
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* reason;
    };
    // Code 2 goes with a command line refused as it stands: an unknown paper, two outputs at once,
    // no recipients file, an empty output name or a pattern that no format matches. Code 1 goes
    // with requests that fail on what the tool finds: the page count, a missing file or an empty
    // slot.
    const Case cases[] = {
        {{QStringLiteral("--page"), QStringLiteral("2"), file}, 1, "past the last page (1)"},
        {{dir.filePath(QStringLiteral("missing.tsv"))}, 1, "missing.tsv"},
        {{QStringLiteral("-f"), QStringLiteral("7"), file}, 1, "no label format in slot 7"},
        {{QStringLiteral("-f"), QStringLiteral("5x5"), file}, 2, "no label format matches"},
        {{QStringLiteral("--paper"), QStringLiteral("glossy"), file},
         2,
         "--paper takes sticker or plain"},
        {{QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--printer"), file},
         2,
         "choose one"},
        {{}, 2, "name one recipients file"},
        {{QStringLiteral("--png"), QString(), file}, 2, "take a file name"},
        {{QStringLiteral("-o"), QString(), file}, 2, "take a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason))) << result.err.toStdString();
    }
    // One check after the loop covers all cases, since none of them may leave the default output
    // behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("labels.pdf"))));
}

TEST_F(LabelToolTest, RefusesOutputsAndInputsItCannotUseAndWritesNothing) {
    // The bytes are kept so that the end of the test can compare them with the file.
    const QByteArray line = u("홍길동\t\t123-456\t서울 종로구 청운동\t\t\n").toUtf8();
    const QString list = write(QStringLiteral("list.tsv"), line);
    // A plain file that one case uses as if it were a folder.
    const QString blocker = write(QStringLiteral("blocker"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    const std::string cp949Line = utf16ToCp949(u"김철수\t\t\t부산 동구\t\t") + "\n";
    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    // Building this array also writes the input files, so they exist before the first run. Inputs
    // with zero bytes need an explicit length, as the plain constructor would stop at the first
    // zero: 10 is the two-byte mark plus four characters of two bytes. The line numbers in the
    // messages count from 1. A top margin of 190 mm leaves 297 − 190 = 107 mm for six rows.
    const Case cases[] = {
        {"output is the input",
         {QStringLiteral("-o"), list, list},
         list + " is the recipients file"},
        {"output folder missing",
         {QStringLiteral("-o"), dir.filePath(QStringLiteral("none/out.pdf")), list},
         "the folder " + dir.filePath(QStringLiteral("none")) + " does not exist"},
        {"output under a file",
         {QStringLiteral("--png"), blocker + QStringLiteral("/out.png"), list},
         "the folder " + blocker + " does not exist"},
        {"output is a folder",
         {QStringLiteral("-o"), dir.filePath(QStringLiteral("folder.pdf")), list},
         dir.filePath(QStringLiteral("folder.pdf")) + ": it is a folder"},
        {"top margin off the paper",
         {QStringLiteral("--top-margin"), QStringLiteral("190"), list},
         QStringLiteral("the labels do not fit on the page")},
        {"left margin off the paper",
         {QStringLiteral("-f"), QStringLiteral("3x8"), QStringLiteral("--left-margin"),
          QStringLiteral("20"), list},
         QStringLiteral("the labels do not fit on the page")},
        {"UTF-16 recipients",
         {write(QStringLiteral("utf16.tsv"), QByteArray("\xFF\xFE"
                                                        "a\0\t\0b\0\n\0",
                                                        10))},
         QStringLiteral("utf16.tsv, line 1 ")},
        {"binary recipients",
         {write(QStringLiteral("binary.tsv"), QByteArray("ab\ncd\0\x01\n", 9))},
         QStringLiteral("binary.tsv, line 2 holds control characters")},
        {"mixed encodings",
         {write(QStringLiteral("mixed.tsv"), QByteArray::fromStdString(cp949Line) + line)},
         QStringLiteral("mixed.tsv, line 2 is UTF-8 but other lines are not")},
        {"undecodable line",
         {write(QStringLiteral("bad.tsv"),
                QByteArray::fromStdString(cp949Line) + "a\t\t\t\xFF\xFF\n")},
         QStringLiteral("bad.tsv, line 2 is neither UTF-8 nor code page 949")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        // A refused run must not report pages on standard output either.
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // The first case names the recipients file as its own output, so the file is read again to
    // prove that no byte of it changed.
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), line);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("labels.pdf"))));
}

TEST_F(LabelToolTest, SaysWhichLabelsWereCutToFit) {
    // Sixty letters without a blank after the street make the address too long for a label of the
    // 3×8 sheet.
    const QString longAddress =
        u("서울특별시 종로구 세종대로 이백구십구번길 ") + QString(60, QChar(u'가'));
    const QString file = write(
        QStringLiteral("long.tsv"),
        (u("머리\n짧은\t\t\t서울 종로구\t\t\n긴\t\t\t") + longAddress + u("\t상세\t\n")).toUtf8());
    // Each cut label says, in the language of the messages, that its address lost lines.
    const QByteArray locale = qgetenv("LC_ALL");
    const struct {
        const char* locale;
        const char* cut;
        const char* uncut;
    } cases[] = {
        {"C.UTF-8", "mailora-labels: line 3 (긴): the address's last lines are left out\n",
         "line 2"},
        {"ko_KR.UTF-8", "mailora-labels: 3번째 줄 (긴): 주소의 마지막 줄이 빠졌습니다\n",
         "2번째 줄"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the run because the tool takes its message language from the environment it
        // inherits from this process.
        qputenv("LC_ALL", c.locale);
        const ToolRun result = run({QStringLiteral("-f"), QStringLiteral("3x8"),
                                    QStringLiteral("--skip-first-line"), file});
        // A cut label is a warning, not a failure: the page is still printed and the code stays 0.
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(u(c.cut))) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(u(c.uncut))) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("edge"))) << result.err.toStdString();
    }
    // The variable belongs to the whole test process, so later tests would otherwise start the
    // tool with Korean messages and miss the English texts they look for.
    qputenv("LC_ALL", locale);
}

}  // namespace
}  // namespace mailora::testing
