/*
 * Prints label pages through qcPrinter onto a recording surface and compares the recorded texts,
 * outlines and finished jobs with positions worked out by hand. A typical test picks a format and
 * options, fills label slots counted from 1, calls ExcutePrint and looks at the surface. The
 * setters write into a LabelEngineState that outlives a print, so slots, margins and options carry
 * over; loops over cases therefore build a FreshPrinter each time. Expected positions add up in
 * twips: the margin at 56.7 to the millimetre, then the cell, the field's offset in it and the
 * shift for alignment.
 */
#include <gtest/gtest.h>

#include "base/failure.h"
#include "labels/builtInLabelFormats.h"
#include "labels/labelTexts.h"
#include "labels/qcPrinter.h"
#include "labels/recordingSurface.h"
#include "tests/labels/labelTestSupport.h"

// The recording surface measures an ASCII character as points × 10 twips, any other as
// points × 20, and a line as points × 20; the expected positions below follow from that.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

using Printed = RecordingSurface::PrintedText;

constexpr double a4Width = 11906;
constexpr double a4Height = 16838;

// A printer on a state and page of its own, with only its format chosen.
struct FreshPrinter {
    explicit FreshPrinter(const QString& format, double pageHeight = a4Height)
        : page{a4Width, pageHeight} {
        engine.PaperType(format);
    }
    LabelEngineState state;
    RecordingSurface page;
    // Last, because members are built in the order they are declared and the engine is handed the
    // state and the page.
    qcPrinter engine{state, page};
};

class QcPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override { choose(u("2×6 (12매용)")); }

    // The options are set again after the format. The leading blank of the honorific is what parts
    // it from a title: "Dr" prints as "Dr 귀하".
    void choose(const QString& format) {
        engine.PaperType(format);
        engine.ZipcodeDash(1);
        engine.ZipcodeSpace(0.5f);
        engine.NameSpace(0);
        engine.Hoching(u(" 귀하"));
    }

    // Writes all six fields, so one left out is set to empty text and does not keep what an
    // earlier call put in the slot. The dash option has to be set before this, as it decides how
    // the postcode is stored.
    void fill(int slot, const char* addr1, const char* addr2 = "", const char* name = "",
              const char* honor = "", const char* zipcode = "", const char* memo = "") {
        engine.Addr1(slot, u(addr1));
        engine.Addr2(slot, u(addr2));
        engine.Name(slot, u(name));
        engine.Honor(slot, u(honor));
        engine.Zipcode(slot, u(zipcode));
        engine.Memo(slot, u(memo));
    }

    // Texts printed by the given font size, in print order.
    std::vector<Printed> printedAt(float size) const {
        std::vector<Printed> out;
        for (const auto& t : surface.texts()) {
            if (t.fontSize == size) out.push_back(t);
        }
        return out;
    }

    // Gives the first match in print order, or null when no printed text reads exactly like this.
    // The pointer goes into the surface's own list, so read it before the next print adds to that
    // list.
    const Printed* find(const QString& text) const {
        for (const auto& t : surface.texts()) {
            if (t.text == text) return &t;
        }
        return nullptr;
    }

    // First, so that it is in place before the state is built and is undone only after the engine
    // and the state are gone.
    ConfigFolderScope config;
    LabelEngineState state;
    RecordingSurface surface{a4Width, a4Height};
    qcPrinter engine{state, surface};
};

TEST_F(QcPrinterTest, FieldsArePlacedByTheFormatInTheirLabelCell) {
    // slot 4 is row 1, column 1 of the 2×6 format (margins 5 mm and 1 mm)
    fill(4, "Seoul", "Jung-gu 1", "Kim", "Dr", "100-011", "M1");
    engine.ExcutePrint();

    // Slots run along a row before going down: slot 4 is index 3, so row 3 / 2 = 1 and column 3 %
    // 2 = 1. A cell is 5610 wide and 2544 high, which puts this one's corner at 5666.7, 2827.5.
    const double x0 = 1 * 56.7 + 5610, y0 = 5 * 56.7 + 2544;
    const Printed* addr1 = find(u("Seoul"));
    ASSERT_TRUE(addr1);
    EXPECT_DOUBLE_EQ(addr1->x, x0 + 495);
    EXPECT_DOUBLE_EQ(addr1->y, y0 + 525 + (10 + 198) / 2.0);  // one line: halfway to the second
    EXPECT_EQ(addr1->fontName, u("맑은 고딕"));

    const Printed* addr2 = find(u("Jung-gu 1"));
    ASSERT_TRUE(addr2);
    EXPECT_DOUBLE_EQ(addr2->x, x0 + 502);
    EXPECT_DOUBLE_EQ(addr2->y, y0 + 1095);
    EXPECT_EQ(addr2->fontName, u("새굴림"));

    const Printed* name = find(u("Kim"));  // right-aligned in 2415: 3 × 142.5 wide
    ASSERT_TRUE(name);
    // The free width is cut to whole twips before it is added: 2415 − 427.5 = 1987.5 gives 1987.
    EXPECT_DOUBLE_EQ(name->x, x0 + 502 + std::floor(2415 - 427.5));
    EXPECT_DOUBLE_EQ(name->y, y0 + 1380);
    EXPECT_EQ(name->fontSize, 14.25f);

    const Printed* honor = find(u("Dr 귀하"));
    ASSERT_TRUE(honor);
    EXPECT_DOUBLE_EQ(honor->x, x0 + 3022);
    EXPECT_DOUBLE_EQ(honor->y, y0 + 1470);

    const Printed* memo = find(u("M1"));  // right-aligned in 2445: 2 × 97.5 wide
    ASSERT_TRUE(memo);
    EXPECT_DOUBLE_EQ(memo->x, x0 + 2872 + std::floor(2445 - 195));
    EXPECT_DOUBLE_EQ(memo->y, y0 + 135);
    EXPECT_EQ(surface.jobsEnded(), 1);
}

// Dashes in the input are dropped and the dash is then put back by rule, so only the digits count:
// "031-72" has five and prints as 03172, while "12345A" has six characters but not six digits and
// stays as it is.
TEST_F(QcPrinterTest, PostcodeCellsWithAndWithoutTheDash) {
    struct Case {
        int dash;
        const char* postcode;
        const char* cells;
    };
    // The dash goes only into a six-digit code: a five-digit one is never written with a dash.
    const Case cases[] = {{1, "123-456", "123-456"}, {0, "123-456", "123456"},
                          {1, "123456", "123-456"},  {1, "12345", "12345"},
                          {1, "03172", "03172"},     {1, "031-72", "03172"},
                          {1, "123", "123"},         {1, "1234567", "1234567"},
                          {1, "12345A", "12345A"},   {0, "12-3", "123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.postcode);
        FreshPrinter fresh(u("2×6"));
        fresh.engine.ZipcodeDash(static_cast<qint16>(c.dash));
        fresh.engine.ZipcodeSpace(0.5f);
        fresh.engine.Addr1(1, QStringLiteral("A"));
        fresh.engine.Zipcode(1, QString(c.postcode));
        fresh.engine.ExcutePrint();

        // "H" in Arial 14.25 is 142.5 wide; each cell starts 142.5 × (1 + 0.5 / 2) after the last
        QString cells;
        const double px = 56.7 + 3067, py = 283.5 + 1920;
        for (const auto& t : fresh.page.texts()) {
            if (t.fontName != QStringLiteral("Arial")) continue;
            // The cells collected so far give the index of this one: the first stands at px, the
            // third at px + 2 × 178.125 = px + 356.25. A dash takes a cell of its own and moves
            // the digits after it along.
            EXPECT_DOUBLE_EQ(t.x, px + cells.size() * 142.5 * 1.25) << t.text.toStdString();
            EXPECT_DOUBLE_EQ(t.y, py);
            EXPECT_EQ(t.text.size(), 1);
            cells += t.text;
        }
        // Also fails when no Arial text was printed at all, which the checks inside the loop would
        // let through.
        EXPECT_EQ(cells, QString(c.cells));
    }
}

// What the state holds depends on the option at the time of the call. With the option off the
// dashes stay in the stored text and are left out only at printing, as the case of 0 with
// "123-456" above shows.
TEST_F(QcPrinterTest, SettingThePostcodeDropsItsDashesOnlyWhileTheDashOptionIsOn) {
    engine.ZipcodeDash(1);
    engine.Zipcode(1, QStringLiteral("123-456"));
    EXPECT_EQ(state.labelCells[0][LabelField::Zipcode], QStringLiteral("123456"));
    engine.ZipcodeDash(0);
    engine.Zipcode(2, QStringLiteral("123-456"));
    EXPECT_EQ(state.labelCells[1][LabelField::Zipcode], QStringLiteral("123-456"));
}

// Only 1 turns the spacing on; 2 behaves like 0, so the value is not a number of blanks.
TEST_F(QcPrinterTest, OnlyNameSpaceOneSpacesTheName) {
    for (qint16 value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        FreshPrinter fresh(u("2×8"));
        fresh.engine.NameSpace(value);
        fresh.engine.Addr1(1, QStringLiteral("A"));
        fresh.engine.Name(1, u("홍길동"));
        fresh.engine.ExcutePrint();
        const auto name = std::find_if(
            fresh.page.texts().begin(), fresh.page.texts().end(),
            [](const Printed& t) { return t.fontSize == 14.25f && !t.text.isEmpty(); });
        ASSERT_NE(name, fresh.page.texts().end());
        EXPECT_EQ(name->text, value == 1 ? u("홍 길 동") : u("홍길동"));
        // right-aligned: the trailing space is trimmed before measuring
        const double width = value == 1 ? 3 * 285 + 2 * 142.5 : 3 * 285;
        EXPECT_DOUBLE_EQ(name->x, 56.7 + 457 + std::floor(2505 - width));
    }
}

TEST_F(QcPrinterTest, TheHonorificFollowsTheTitleOfANamedRecipient) {
    struct Case {
        const char* hoching;
        const char* name;
        const char* honor;
        const char* printed;
    };
    // The blank in front of an honorific falls away when there is no title, so "귀하" prints alone
    // under a name. "없음" stands for no honorific. A name made of blanks counts as no name; a title
    // without a name still prints, but bare.
    const Case cases[] = {{" 귀하", "홍길동", "과장", "과장 귀하"},
                          {" 귀하", "홍길동", "", "귀하"},
                          {"없음", "홍길동", "과장", "과장"},
                          {"없음", "홍길동", "", ""},
                          {"님께", "홍길동", "선생", "선생님께"},
                          // no name: no lone honorific
                          {" 귀하", "", "", ""},
                          {" 귀하", "  ", "", ""},
                          {" 귀하", "", "과장", "과장"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        FreshPrinter fresh(u("2×6"));
        fresh.engine.Hoching(u(c.hoching));
        fresh.engine.Addr1(1, QStringLiteral("A"));
        fresh.engine.Name(1, u(c.name));
        fresh.engine.Honor(1, u(c.honor));
        fresh.engine.ExcutePrint();
        // the title is the only text in the 11.25-point face of the 2×6 format
        const auto honor = std::find_if(fresh.page.texts().begin(), fresh.page.texts().end(),
                                        [](const Printed& t) { return t.fontSize == 11.25f; });
        // A text is found even in the cases that print nothing, because an empty title is recorded
        // as an empty text.
        ASSERT_NE(honor, fresh.page.texts().end());
        EXPECT_EQ(honor->text, u(c.printed));
    }
}

TEST_F(QcPrinterTest, TextWiderThanItsFieldIsShrunkToWholePointsAndCentredInTheLine) {
    engine.NameSpace(1);
    fill(1, "A", "", "가나다라마바사");
    engine.ExcutePrint();
    // spaced: 7 × 285 + 7 × 142.5 = 2992.5 > 2415, so Int(2415 / 2992.5 × 14.25) = 11 points
    const auto shrunk = printedAt(11);
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_EQ(shrunk[0].text, u("가 나 다 라 마 바 사"));
    // line height 285 + 3 at full size, "H" 220 high at 11 points: down by Int(288 − 220 − 3) / 2
    EXPECT_DOUBLE_EQ(shrunk[0].y, 283.5 + 1380 + 32.5);
    // The size was chosen from the width with the blank after the last character, but the line is
    // placed without it: 7 × 220 + 6 × 110 = 2200, so it starts 215 into the field.
    EXPECT_DOUBLE_EQ(shrunk[0].x, 56.7 + 502 + std::floor(2415 - (7 * 220 + 6 * 110)));
}

TEST_F(QcPrinterTest, APageHeaderIsMeasuredInTheCurrentFontAndPrintedAtTenPoints) {
    surface.setFontSize(20);
    engine.PageCount(QStringLiteral("  3 / 7 "));
    EXPECT_EQ(state.PageCount, QStringLiteral("3 / 7"));
    engine.ExcutePrint();
    ASSERT_FALSE(surface.texts().empty());
    const Printed& header = surface.texts().front();
    EXPECT_EQ(header.text, QStringLiteral("3 / 7"));
    // (11906 − 1000) / 2 = 5453; measured at ten points it would be 5703.
    EXPECT_DOUBLE_EQ(header.x, (a4Width - 5 * 200) / 2);  // 5 characters at 20 points
    EXPECT_DOUBLE_EQ(header.y, 0);
    EXPECT_EQ(header.fontSize, 10);
}

TEST_F(QcPrinterTest, APageCountOfBlanksPrintsNoHeader) {
    engine.PageCount(QStringLiteral("   "));
    EXPECT_TRUE(state.PageCount.isEmpty());
    engine.ExcutePrint();
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(surface.jobsEnded(), 1);
}

// A row has to end ten twips above the page's end, with the page height taken in whole twips.
// 15816.4 counts as 15816 and leaves 15806, just short of 15806.3; 15816.6 counts as 15817, leaves
// 15807 and lets the eighth row in. At 2000 even the first row, ending at 2422.3, is too long.
TEST_F(QcPrinterTest, RowsCrossingTheLastTenTwipsAreLeftOut) {
    // 2×8: rows of 1912 from 9 mm (510.3); the eighth row ends at 15806.3
    const std::pair<double, int> cases[] = {
        {15816, 7}, {15816.4, 7}, {15816.6, 8}, {15817, 8}, {2000, 0}};
    for (const auto& [height, rows] : cases) {
        SCOPED_TRACE(height);
        FreshPrinter fresh(u("2×8 (16매용)"), height);
        fresh.engine.Paper(plainPaper);
        for (int slot = 1; slot <= 16; ++slot) fresh.engine.Addr1(slot, QString::number(slot));
        fresh.engine.ExcutePrint();
        EXPECT_EQ(fresh.page.rectangles().size(), static_cast<size_t>(rows * 2));
        // only the first address lines hold text
        const auto filled = std::count_if(fresh.page.texts().begin(), fresh.page.texts().end(),
                                          [](const Printed& t) { return !t.text.isEmpty(); });
        EXPECT_EQ(filled, rows * 2);
        if (rows > 0) {
            EXPECT_NEAR(fresh.page.rectangles().back().y1, 510.3 + rows * 1912, 1e-9);
        }
    }
}

TEST_F(QcPrinterTest, PlainPaperOutlinesEveryCellAndEmptyLabelsAreSkipped) {
    engine.Paper(plainPaper);
    fill(1, "A");
    fill(2, "", "B", "C");  // no first address line: skipped although other fields hold text
    engine.ExcutePrint();
    ASSERT_EQ(surface.rectangles().size(), 12u);
    const auto& last = surface.rectangles().back();
    EXPECT_DOUBLE_EQ(last.x0, 56.7 + 5610);
    EXPECT_DOUBLE_EQ(last.y0, 283.5 + 5 * 2544);
    EXPECT_DOUBLE_EQ(last.x1, 56.7 + 2 * 5610);
    EXPECT_DOUBLE_EQ(last.y1, 283.5 + 6 * 2544);
    EXPECT_EQ(last.colour, QColor(Qt::black));
    // Slot 2 stands to the right of slot 1, so a text of it would start at 5666.7 or beyond and
    // fail the first check.
    for (const auto& t : surface.texts()) {  // everything printed belongs to the first label
        EXPECT_LT(t.x, 56.7 + 5610) << t.text.toStdString();
        EXPECT_LT(t.y, 283.5 + 2544) << t.text.toStdString();
    }
    EXPECT_FALSE(find(QStringLiteral("B")));

    FreshPrinter sticker(u("2×6"));
    sticker.engine.Paper(stickerPaper);
    sticker.engine.Addr1(1, QStringLiteral("A"));
    sticker.engine.ExcutePrint();
    EXPECT_TRUE(sticker.page.rectangles().empty());
}

// A margin of 0 means not set: printing fills it from the format's record, here 12.5 and 0.4 mm,
// and leaves the result in the state. A margin that was set is kept.
TEST_F(QcPrinterTest, MarginsComeFromTheRecordUntilSetAndStay) {
    choose(u("3×8 (24매용)"));
    fill(1, "A");
    engine.ExcutePrint();
    EXPECT_FLOAT_EQ(state.TopMargin, 12.5f);
    EXPECT_FLOAT_EQ(state.LeftMargin, 0.4f);
    const Printed* first = find(QStringLiteral("A"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->y - (330 + (10 + 198) / 2.0), 708.75, 1e-4);  // 12.5 × 56.7

    engine.TopMargin(QStringLiteral("20mm"));
    engine.LeftMargin(QStringLiteral("x"));  // 0: from the record again
    engine.ExcutePrint();
    EXPECT_FLOAT_EQ(state.TopMargin, 20);
    EXPECT_FLOAT_EQ(state.LeftMargin, 0.4f);
    EXPECT_EQ(surface.jobsEnded(), 2);
}

TEST_F(QcPrinterTest, TheLastPageTextsStayInSlotsNotFilledAgain) {
    fill(1, "First");
    fill(2, "Second");
    engine.ExcutePrint();
    fill(1, "Third");
    engine.ExcutePrint();
    int seconds = 0;
    for (const auto& t : surface.texts())
        seconds += t.text == QStringLiteral("Second") && t.job == 1;
    EXPECT_EQ(seconds, 1);
}

// Slots 1 to 24 are accepted whatever the format: 24 passes here although the chosen 2×6 format
// has twelve labels. Format indexes start at 0; 10 lies past the table, while 4 is inside it and
// simply empty.
TEST_F(QcPrinterTest, SlotsOutsideThePageAndTheTableAreErrors) {
    for (int slot : {0, 25}) {
        EXPECT_THROW(engine.Addr1(slot, QStringLiteral("A")), Failure);
        EXPECT_THROW(engine.Memo(slot, QStringLiteral("A")), Failure);
    }
    EXPECT_NO_THROW(engine.Addr1(24, QStringLiteral("A")));
    EXPECT_THROW(engine.LabelFormat(10), Failure);
    EXPECT_EQ(engine.LabelFormat(3), builtInLabelFormats()[3]);
    EXPECT_EQ(engine.LabelFormat(4), QString());
}

TEST_F(QcPrinterTest, AnUnreadableActiveRecordFailsBeforeAnythingIsPrinted) {
    state.formats.setRecord(0, u("2×6 (12매용),5,1"));
    fill(1, "A");
    try {
        engine.ExcutePrint();
        FAIL() << "printed from a damaged record";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), failure::badFileFormat);
    }
    // The record has to be read before the first text goes out, so that a failure leaves neither a
    // text nor an ended job behind.
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(surface.jobsEnded(), 0);
}

TEST_F(QcPrinterTest, AnUnknownFormatPrintsAnEmptyPage) {
    engine.PaperType(u("9×9"));
    fill(1, "A");
    engine.ExcutePrint();
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(surface.jobsEnded(), 1);
    // 0 is also the index of the 2×6 format, so this number alone does not tell an unknown format
    // from the first one.
    EXPECT_EQ(engine.ActiveLabelFormat(), 0);
}

TEST_F(QcPrinterTest, EnginesShareOneState) {
    RecordingSurface other{a4Width, a4Height};
    qcPrinter second{state, other};
    engine.Hoching(u(" 귀중"));
    second.PaperType(u("2×7"));
    EXPECT_EQ(state.Hoching, u(" 귀중"));
    EXPECT_EQ(engine.ActiveLabelFormat(), 1);
}

TEST_F(QcPrinterTest, FieldsThatDoNotFitAreCutAtTheirLabelsEdge) {
    choose(u("3×8 (24매용)"));
    const QString huge(500, QLatin1Char('W'));
    const QString longAddress =
        u("서울특별시 종로구 세종대로 이백구십구번길 ") + QString(55, QChar(u'가'));
    fill(1, "", "상세", "홍길동");
    engine.Addr1(1, longAddress);
    // Fills the slot's fields straight in the state, past the setters; this array counts from 0,
    // the setters from 1.
    state.labelCells[1].fill(huge);  // slot 2
    fill(3, "서울 종로구 청운동", "1-2", "김철수", "", "110-030", "메모");
    engine.ExcutePrint();

    EXPECT_EQ(state.cutSlots, (std::vector<int>{1, 2}));
    const double leftX = state.LeftMargin * twipsPerMm;
    const double topY = state.TopMargin * twipsPerMm;
    std::vector<QRectF> cells;
    for (int c = 0; c < 3; ++c) cells.emplace_back(leftX + c * 3780, topY, 3780, 1930);
    int slotOneAddressLines = 0;
    for (const Printed& t : surface.texts()) {
        SCOPED_TRACE(t.text.left(20).toStdString());
        // Every text lies in a label cell or is cut to one.
        if (t.clip) {
            EXPECT_TRUE(std::find(cells.begin(), cells.end(), *t.clip) != cells.end());
        } else {
            RecordingSurface metrics(a4Width, a4Height);
            metrics.setFontSize(t.fontSize);
            const QRectF drawn(t.x, t.y, metrics.textWidth(t.text), metrics.textHeight(t.text));
            // QRectF::contains refuses a rectangle without width, which an empty text has, so only
            // its corner is checked then.
            EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const QRectF& cell) {
                return drawn.isEmpty() ? cell.contains(drawn.topLeft()) : cell.contains(drawn);
            }));
        }
        // The address field starts 300 across and 330 down in its cell and is 420 high. The offset
        // together with the text picks out the address lines of slot 1.
        if (t.x == leftX + 300 && longAddress.contains(t.text)) {
            ++slotOneAddressLines;
            EXPECT_LE(t.y + t.fontSize * 20 + 3, topY + 330 + 420)
                << "an address line below its field";
        }
    }
    EXPECT_GE(slotOneAddressLines, 2);
    EXPECT_NE(find(u("상세")), nullptr);
    EXPECT_NE(find(u("김철수")), nullptr);
}

}  // namespace
}  // namespace mailora::testing
