/*
 * Prints labels through the engine and examines the result from outside: pdftotext returns the
 * words of a PDF with their positions, and image pages are read pixel by pixel. A test chooses the
 * format, fills the numbered label slots and then calls ExcutePrint, which ends the job and
 * produces the file. State and surface are declared before the engine that uses them, so they
 * outlive it and can be inspected after printing. Expected positions are worked out in twips from
 * the format's own numbers and converted to points for comparison.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>

#include "labels/imageSurface.h"
#include "labels/labelFonts.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"
#include "labels/printerSurface.h"
#include "labels/qcPrinter.h"
#include "tests/labels/labelTestSupport.h"

namespace mailora::testing {
using namespace mailora::labels;
namespace {

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};

// Asks pdftotext for its HTML output with a box for each word and picks the boxes out with a
// regular expression: captures 1 to 4 are the edges, capture 5 the text. A missing or failing
// pdftotext is reported here and not only as words that cannot be found.
std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT_EXECUTABLE),
                  {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // the fixed-pitch face's blank comes back as a control character; drop such characters
        QString text = m.captured(5);
        text.removeIf([](QChar c) { return c.unicode() < 0x20; });
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// pdftotext joins glyphs that stand close into one word (spaces are not in the PDF's text), so
// a text is found at the start of a word.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const auto& w : words) {
        // The pointer leads into the caller's vector, so it is valid only as long as that vector.
        // When several words begin with the text the first one counts, and null means there is
        // none.
        if (w.text.startsWith(text)) return &w;
    }
    return nullptr;
}

// For failure messages: every word with its top-left corner.
std::string listed(const std::vector<PdfWord>& words) {
    QString out;
    for (const auto& w : words)
        out += QStringLiteral("\n  %1 (%2, %3)").arg(w.text).arg(w.xMin).arg(w.yMin);
    return out.toStdString();
}

// A twip is 1/1440 inch and a point 1/72 inch, so a point holds 1440 / 72 = 20 twips.
constexpr double twipsPerPoint = 20;

TEST(LabelOutput, APrintedPdfHoldsTheLabelTextsWhereTheFormatPutsThem) {
    ConfigFolderScope config;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
    LabelEngineState state;
    PrinterSurface surface(pdf);
    qcPrinter engine(state, surface);
    engine.PaperType(u("2×8 (16매용)"));
    engine.Paper(u("일반용지"));
    engine.Hoching(u(" 귀하"));
    engine.ZipcodeDash(1);
    engine.ZipcodeSpace(0.5f);
    // No blanks between the letters of the name, so that pdftotext returns 홍길동 as one word that
    // findWord can match.
    engine.NameSpace(0);
    engine.PageCount(QStringLiteral("1 / 1"));
    engine.Addr1(1, u("서울특별시 중구 세종대로"));
    engine.Addr2(1, u("우리빌딩 3층"));
    engine.Name(1, u("홍길동"));
    engine.Honor(1, u("부장"));
    engine.Zipcode(1, QStringLiteral("100-011"));
    engine.Memo(1, u("메모"));
    engine.Addr1(4, u("부산광역시 해운대구"));
    engine.Name(4, u("김철수"));
    engine.ExcutePrint();
    ASSERT_EQ(surface.writtenFiles(), QStringList({pdf}));

    const auto words = pdfWords(pdf);
    ImageSurface measure;
    measure.setFontName(QStringLiteral("Arial"));
    measure.setFontSize(14.25f);
    // Each postcode character takes a cell as wide as an H plus half the spacing set above: with
    // 0.5 that makes 1.25 times the width of H. The image surface serves only to measure that
    // letter in the same face and size.
    const double postcodePitch = measure.textWidth(QStringLiteral("H")) * (1 + 0.5 / 2);
    // The margins of the 2×8 format, 1 mm and 9 mm, at 56.7 twips to the millimetre.
    const double leftX = 56.7, topY = 9 * 56.7;
    struct Expected {
        const char* text;
        double x, y;  // twips of the text's top-left corner; < 0: not checked
    };
    // A position is the sheet's margin, plus the label's place, plus the field's offset in the
    // format. Slots run along the row first: slot 4 is the second label of the second row, hence
    // 5610 more across and 1912 more down. The first address is the one text expected below the
    // top of its box, by (10 + 198) / 2 = 104 twips.
    const Expected expected[] = {
        {"서울특별시", leftX + 450, topY + 345 + (10 + 198 / 1.0) / 2},
        {"우리빌딩", leftX + 457, topY + 795},
        {"홍길동", -1, topY + 1110},
        // blanks are distance, not glyphs: the title and the honorific are words of their own
        {"부장", leftX + 3067, topY + 1170},
        {"귀하", -1, topY + 1170},
        {"메모", -1, topY + 90},
        {"부산광역시", leftX + 5610 + 450, -1},
        {"김철수", -1, topY + 1912 + 1110},
        {"100-", leftX + 3127, topY + 1500},
        {"011", leftX + 3127 + 4 * postcodePitch, topY + 1500},  // the dash takes a cell
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const PdfWord* w = findWord(words, u(e.text));
        ASSERT_TRUE(w) << listed(words);
        // pdftotext places a word by its glyph boxes; allow a point or two
        if (e.x >= 0) {
            EXPECT_NEAR(w->xMin, e.x / twipsPerPoint, 2.0);
        }
        if (e.y >= 0) {
            EXPECT_NEAR(w->yMin, e.y / twipsPerPoint, 2.5);
        }
    }
    // the name is right-aligned against the title's box, the memo in the label's top right corner
    EXPECT_NEAR(findWord(words, u("홍길동"))->xMax, (leftX + 457 + 2505) / twipsPerPoint, 2.0);
    EXPECT_NEAR(findWord(words, u("메모"))->xMax, (leftX + 3127 + 2100) / twipsPerPoint, 2.0);
    // The blanks of "1 / 1" leave no glyphs, so the page count comes back as 1/1. It stands at the
    // top edge, centred on an A4 width of 595 points, so its middle is near 297.5.
    const PdfWord* header = findWord(words, QStringLiteral("1/1"));
    ASSERT_TRUE(header) << listed(words);
    EXPECT_NEAR(header->yMin, 0, 1);
    EXPECT_NEAR((header->xMin + header->xMax) / 2, 595.0 / 2, 15);
}

// The text layer of a PDF file, as pdftotext gives it.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT_EXECUTABLE), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Applied to both sides of a comparison, because an address that wraps comes back with line breaks
// where the source has blanks or nothing at all.
QString withoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// A label sheet product's format with its address printed at the given size.
QString productRecordWithAddressSize(const char* number, float points) {
    // The number must be that of a known product, since front() needs a result that is not empty.
    const LabelProduct& product = *findLabelProducts(QString::fromUtf8(number)).front();
    // The product's record is parsed, changed in one value and written out again, because
    // selecting a product format takes the record as text.
    LabelFormat format = LabelFormat::parse(productFormatRecord(product, productGeometry(product)));
    format.fields[LabelField::Addr1].fontSize = points;
    return format.toText();
}

TEST(LabelOutput, EveryLabelOfTheSheetPrintsItsWholeAddressAtAnyAddressSize) {
    // The registered-mail form's addresses: long ones wrap and get smaller in their box.
    const char* addresses[] = {
        "서울특별시 노원구 상계동 109동 204호(상계동, 벽산아파트단지내상가)",
        "경기도 성남시 분당구 정자동 178-1 정자동 느티마을 3단지 아파트 301동 1502호",
        "부산광역시 해운대구 우동",
    };
    // The larger sizes leave less room in the same box, so the longer addresses have to wrap or
    // shrink to stay whole.
    for (const float points : {9.75f, 10.0f, 14.0f}) {
        SCOPED_TRACE(points);
        ConfigFolderScope config;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
        LabelEngineState state;
        PrinterSurface surface(pdf);
        qcPrinter engine(state, surface);
        selectProductFormat(state, productRecordWithAddressSize("LS-3108", points));
        engine.Hoching(u(" 귀하"));
        engine.ZipcodeDash(1);
        for (int slot = 1; slot <= 14; ++slot) {
            // The three addresses take turns: slots 1, 4, 7, 10 and 13 get the first, slots 3, 6,
            // 9 and 12 the third.
            engine.Addr1(slot, u(addresses[(slot - 1) % 3]));
            engine.Name(slot, u("홍길동"));
            engine.Zipcode(slot, QStringLiteral("01234"));
        }
        engine.ExcutePrint();
        // The engine's own record of cut labels must be empty; the count in the PDF text below
        // then confirms it independently.
        EXPECT_TRUE(state.cutSlots.empty()) << state.cutSlots.size() << " labels cut";
        const QString text = withoutBlanks(pdfText(pdf));
        for (const char* address : addresses) {
            const QString whole = withoutBlanks(u(address));
            // 14 labels: the first two addresses five times, the third four
            const int expected = address == addresses[2] ? 4 : 5;
            // A wrapped address is counted only if all its lines come out whole and one after the
            // other.
            EXPECT_EQ(text.count(whole), expected) << address << "\n" << text.toStdString();
        }
    }
}

TEST(LabelOutput, ThePdfTextOfASpacedNameHoldsOnlyItsLetters) {
    ConfigFolderScope config;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
    LabelEngineState state;
    PrinterSurface surface(pdf);
    qcPrinter engine(state, surface);
    engine.PaperType(u("2×8 (16매용)"));  // the name in 굴림체, a fixed-pitch face
    // One blank between the letters of the name. In a fixed-pitch face this is the case where a
    // blank could reach the PDF's text as a control character.
    engine.NameSpace(1);
    engine.PageCount(QStringLiteral("1 / 1"));
    engine.Addr1(1, u("서울특별시 중구 세종대로"));
    engine.Name(1, u("수취인"));
    engine.ExcutePrint();
    const QString text = pdfText(pdf);
    for (const QChar c : text) {
        // Line feeds and form feeds are exempt, since pdftotext itself adds them at the ends of
        // lines and pages.
        EXPECT_FALSE(c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\f'))
            << "control character " << int(c.unicode()) << " in " << text.toStdString();
    }
    // Whether the gap between two letters is reported as a blank is up to pdftotext, so both
    // readings are accepted.
    EXPECT_TRUE(text.contains(u("수 취 인")) || text.contains(u("수취인"))) << text.toStdString();
    EXPECT_TRUE(withoutBlanks(text).contains(QStringLiteral("1/1"))) << text.toStdString();
}

TEST(LabelOutput, EveryPdfPrintJobIsAFileOfItsOwn) {
    ConfigFolderScope config;
    QTemporaryDir out;
    LabelEngineState state;
    PrinterSurface surface(out.filePath(QStringLiteral("run.pdf")));
    qcPrinter engine(state, surface);
    engine.PaperType(u("2×6"));
    // The surface and the engine stay the same for all three jobs, so the numbering of the files
    // has to come from the surface: run.pdf, run-2.pdf, run-3.pdf.
    for (const char* address : {"첫째 쪽", "둘째 쪽", "셋째 쪽"}) {
        engine.Addr1(1, u(address));
        engine.ExcutePrint();
    }
    const QStringList expected = {out.filePath(QStringLiteral("run.pdf")),
                                  out.filePath(QStringLiteral("run-2.pdf")),
                                  out.filePath(QStringLiteral("run-3.pdf"))};
    ASSERT_EQ(surface.writtenFiles(), expected);
    EXPECT_TRUE(findWord(pdfWords(expected[0]), u("첫째")));
    EXPECT_TRUE(findWord(pdfWords(expected[2]), u("셋째")));
    // A file holds its own job alone; text of the first job in the third file would mean that
    // pages pile up from job to job.
    EXPECT_FALSE(findWord(pdfWords(expected[2]), u("첫째")));
}

TEST(LabelOutput, WindowsFacesResolveToInstalledNanumFaces) {
    installLabelFontSubstitutions();
    const std::pair<const char*, const char*> faces[] = {{"굴림체", "NanumGothicCoding"},
                                                         {"맑은 고딕", "NanumBarunGothic"},
                                                         {"새굴림", "NanumGothic"},
                                                         {"돋움", "NanumGothic"}};
    for (const auto& [face, installed] : faces) {
        // QFontInfo reports the font actually matched, whereas QFont would only repeat the name
        // asked for. Without the substitutions installed first, the result would be whatever
        // default the system offers.
        EXPECT_EQ(QFontInfo(QFont(u(face))).family(), QString::fromUtf8(installed)) << face;
    }
}

TEST(LabelOutput, HangulDrawsRealGlyphsOnAnImagePage) {
    ImageSurface surface(150);
    surface.setFontName(u("굴림체"));
    surface.setFontSize(20);
    // Hangul measures as full-width glyphs of the fixed-pitch face, twice its Latin letters
    EXPECT_NEAR(surface.textWidth(u("가나")), 2 * surface.textWidth(QStringLiteral("AB")), 1);
    // 1440 twips are one inch, so at 150 dots per inch the text starts at pixel 150 in both
    // directions.
    surface.setCurrentX(1440);
    surface.setCurrentY(1440);
    surface.print(u("가나다라"));
    // The document is ended before its pages are read, so that the page just drawn on is among
    // them.
    surface.endDoc();
    ASSERT_EQ(surface.pages().size(), 1u);
    const QImage& page = surface.pages().front();
    // The A4 width of 11906 twips gives 1240.2 pixels, rounded up to 1241 so that the last partial
    // column is kept.
    EXPECT_EQ(page.width(), static_cast<int>(std::ceil(11906 * 150 / 1440.0)));

    // the text's box (1 inch in, 20 points high) holds dark pixels of several distinct glyphs
    int dark = 0;
    QSet<int> darkColumns;
    // 20 points are about 42 pixels at this resolution, so 45 rows cover the height of the text,
    // and 200 columns have room for four full-width glyphs of about 42 each.
    for (int y = 150; y < 150 + 45; ++y) {
        for (int x = 150; x < 150 + 200; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                ++dark;
                darkColumns.insert(x);
            }
        }
    }
    EXPECT_GT(dark, 200);
    // Counting distinct columns as well as pixels shows that the ink is spread across the line and
    // is not one solid blot.
    EXPECT_GT(darkColumns.size(), 40);
    // Nothing may be drawn above the text. The scan stops at row 140, ten pixels short of the
    // starting line, to leave room for smoothed edges.
    int outside = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < page.width(); ++x) outside += qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace mailora::testing
