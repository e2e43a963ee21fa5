#include <gtest/gtest.h>

#include "labels/labelAddressCheck.h"
#include "labels/labelFieldPrinter.h"
#include "labels/recordingSurface.h"
#include "labels/wrapAddress.h"
#include "tests/labels/labelTestSupport.h"

// At 10 points the recording surface makes an ASCII character 100 twips wide and a line 200
// high; with the usual 3 twips, lines stand lineH + gap = 213 apart.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

constexpr double lineH = 203;
constexpr double gap = 10;
constexpr double step = lineH + gap;
constexpr double px = 1000;
constexpr double py = 2000;

struct Line {
    const char* text;
    double y;
};

void expectWrapped(const char* address, double width, std::vector<Line> expected,
                   int alignment = 0) {
    SCOPED_TRACE(address);
    RecordingSurface surface(11906, 16838);
    // wrapAddress measures in the surface's current font, so the size has to be set before the
    // call.
    surface.setFontSize(10);
    FieldLayout layout;
    layout.width = static_cast<float>(width);
    layout.alignment = alignment;
    wrapAddress(surface, u(address), layout, px, py, lineH, gap);
    // Stops the helper before the loop can index past the shorter list.
    ASSERT_EQ(surface.texts().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(surface.texts()[i].text, u(expected[i].text)) << "line " << i;
        EXPECT_DOUBLE_EQ(surface.texts()[i].y, expected[i].y) << "line " << i;
        if (alignment == 0) {
            EXPECT_DOUBLE_EQ(surface.texts()[i].x, px);
        }
    }
}

TEST(WrapAddress, OneLineStandsHalfwayToTheSecondLine) {
    expectWrapped("AB CD", 1000, {{"AB CD", py + step / 2}});
    expectWrapped("X", 1000, {{"X", py + step / 2}});
    expectWrapped("서울 중구", 1000, {{"서울 중구", py + step / 2}});
}

// "AAA BBB CCC" would be 1100 wide in 800, so the line ends at the space after BBB, and that space
// is dropped. In the Hangul case the first line takes 1000 + 100 + 400 = 1500 of 1600.
TEST(WrapAddress, LinesBreakAtTheLastSpaceThatFits) {
    expectWrapped("AAAA BBBB CCCC", 1000, {{"AAAA BBBB", py}, {"CCCC", py + step}});
    expectWrapped("AAA BBB CCC DDD EEE", 800,
                  {{"AAA BBB", py}, {"CCC DDD", py + step}, {"EEE", py + 2 * step}});
    // a word is measured again on the line it moves to
    expectWrapped("서울특별시 중구 충무로1가 24-5", 1600,
                  {{"서울특별시 중구", py}, {"충무로1가 24-5", py + step}});
}

TEST(WrapAddress, AWordWiderThanTheFieldIsCutAtCharacters) {
    // the character that overflows begins the next line
    expectWrapped("ABCDEFGHIJKL", 500, {{"ABCDE", py}, {"FGHIJKL", py + step}});
    expectWrapped("가나다라마바", 500, {{"가나", py}, {"다라마바", py + step}});
}

TEST(WrapAddress, AFirstWordWiderThanTheFieldNeitherStopsNorLoops) {
    expectWrapped("ABCDEFGHIJ KL MN", 500,
                  {{"ABCDE", py}, {"FGHIJ", py + step}, {"KL MN", py + 2 * step}});
    expectWrapped("AB CDEFGHIJKLM NO PQ", 500,
                  {{"AB", py},
                   {"CDEFG", py + step},
                   {"HIJKL", py + 2 * step},
                   {"M NO", py + 3 * step},
                   {"PQ", py + 4 * step}});
    expectWrapped("ABCDEFGHIJ\nKL", 500,
                  {{"ABCDE", py}, {"FGHIJ", py + step}, {"KL", py + 2 * step}});
    // after a line break the remembered space lies before the line: the rest is cut at characters
    expectWrapped("AB CD\nEFGHIJKLMNOP", 500,
                  {{"AB CD", py}, {"EFGHI", py + step}, {"JKLMNOP", py + 2 * step}});
    // The leading space is the last one that fits, so the first line goes out empty and the word
    // starts one step down.
    expectWrapped(" AAAAAAAA BB", 300,
                  {{"", py},
                   {"AAA", py + step},
                   {"AAA", py + 2 * step},
                   {"AA", py + 3 * step},
                   {"BB", py + 4 * step}});
}

TEST(WrapAddress, LineBreaksEndLinesAndCrLfLeavesAnEmptyLine) {
    expectWrapped("AB\nCD", 1000, {{"AB", py}, {"CD", py + step}});
    // \r and \n each end a line, so an empty text is recorded between them and takes a full step.
    expectWrapped("AB\r\nCD", 1000, {{"AB", py}, {"", py + step}, {"CD", py + 2 * step}});
    // a line too wide at its break goes out at its last space first, one line height down
    expectWrapped("AAAA BBBBBBB\nC", 1000,
                  {{"AAAA", py}, {"BBBBBBB", py + lineH}, {"C", py + lineH + step}});
}

TEST(WrapAddress, PiecesAreAlignedInTheFieldWidth) {
    RecordingSurface surface(11906, 16838);
    surface.setFontSize(10);
    FieldLayout layout;
    layout.width = 1000;
    layout.alignment = 1;
    wrapAddress(surface, u("AAAA BBBB CC"), layout, px, py, lineH, gap);
    ASSERT_EQ(surface.texts().size(), 2u);
    EXPECT_DOUBLE_EQ(surface.texts()[0].x, px + 1000 - 900);
    EXPECT_DOUBLE_EQ(surface.texts()[1].x, px + 1000 - 200);
    // The surface keeps the two texts already drawn, so the centred one has index 2, with (1000 −
    // 300) / 2 = 350 before it.
    layout.alignment = 2;
    wrapAddress(surface, u("AAA"), layout, px, py, lineH, gap);
    EXPECT_DOUBLE_EQ(surface.texts()[2].x, px + 700 / 2.0);
}

// The printed lines of a fitted address: every word of it, in order, and each line's bottom.
struct Fitted {
    QString joined;
    float size = 0;
    double lowestEnd = 0;
    bool cut = false;
};

Fitted fitted(const QString& address, float width, float height, float size = 10) {
    RecordingSurface surface(11906, 16838);
    FieldLayout layout{0, 0, width, height, 0, size, false, QStringLiteral("Test")};
    Fitted f;
    f.cut = printFittedAddress(surface, address, layout, px, py, gap);
    for (const auto& t : surface.texts()) {
        f.joined += t.text;
        f.size = t.fontSize;
        f.lowestEnd = std::max(f.lowestEnd, t.y + t.fontSize * 20.0 + 3);
    }
    return f;
}

QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

TEST(FittedAddress, AnAddressTooLongForItsBoxIsPrintedSmallerUntilItFits) {
    struct Case {
        const char* address;
        float width, height;
        float expectedSize;  // the largest quarter point at which it fits
    };
    // 10 points: 100 twips an ASCII character, lines 203 high and 213 apart
    const Case cases[] = {
        {"AAAA BBBB", 1000, 450, 10},            // one line
        {"AAAA BBBB CCCC DDDD", 1000, 450, 10},  // two lines: 213 + 203 = 416
        // two lines at 7.5: the last character is not measured, as the wrapping rule says
        {"AAAA BBBB CCCC DDDD EEEE", 1000, 450, 7.5},
        {"AAAA BBBB CCCC DDDD EEEE", 1000, 650, 10},  // the box holds three
        {"AAAAAAAAAAAAAAAAAAAA", 1000, 450, 10},      // cut at characters into two lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const Fitted f = fitted(u(c.address), c.width, c.height);
        EXPECT_FALSE(f.cut);
        EXPECT_EQ(withoutBlanks(f.joined), withoutBlanks(u(c.address)));
        EXPECT_FLOAT_EQ(f.size, c.expectedSize);
        EXPECT_LE(f.lowestEnd, py + c.height);
    }
}

TEST(FittedAddress, OnlyAtTheSmallestSizeAreLinesLeftOut) {
    const QString address = u("AAAA BBBB CCCC DDDD EEEE FFFF GGGG HHHH IIII JJJJ KKKK");
    const Fitted f = fitted(address, 1000, 450);
    EXPECT_TRUE(f.cut);
    EXPECT_FLOAT_EQ(f.size, smallestAddressSize);
    EXPECT_TRUE(address.startsWith(f.joined.left(4)));
    EXPECT_LE(f.lowestEnd, py + 450);
    // a field already smaller than the floor keeps its own size
    EXPECT_FLOAT_EQ(fitted(address, 1000, 300, 6).size, 6);
}

TEST(FittedAddress, ALargeFontKeepsAOneLineAddressInItsBox) {
    // 16 points: a line of 323 in a box of 452 has no room for the half-line step of 166.5
    const Fitted f = fitted(u("AB CD"), 3000, 452, 16);
    EXPECT_FALSE(f.cut);
    EXPECT_EQ(f.joined, u("AB CD"));
    EXPECT_FLOAT_EQ(f.size, 16);
    EXPECT_DOUBLE_EQ(f.lowestEnd, py + 452);
    // a box lower than one line still prints that line
    EXPECT_EQ(fitted(u("AB CD"), 3000, 100, 16).joined, u("AB CD"));
}

// One label of 6000 × 3000 twips whose detail box is 1000 wide and 450 high at 10 points; the
// address box stands above it.
LabelEngineState detailState() {
    LabelEngineState state;
    for (FieldLayout& field : state.fieldLayout) field = {0, 0, 3000, 300, 0, 10, false, u("Test")};
    state.fieldLayout[LabelField::Addr1] = {0, 0, 3000, 450, 0, 10, false, u("Test")};
    state.fieldLayout[LabelField::Addr2] = {0, 1000, 1000, 450, 0, 10, false, u("Test")};
    state.fieldLayout[LabelField::Name].y = 2000;
    state.lineGap = static_cast<qint16>(gap);
    return state;
}

struct PrintedDetail {
    std::vector<RecordingSurface::PrintedText> lines;
    QString joined;
    bool cut = false;
};

PrintedDetail printedDetail(const QString& detail) {
    const LabelEngineState state = detailState();
    LabelTexts texts;
    texts[LabelField::Addr1] = u("AB");
    texts[LabelField::Addr2] = detail;
    RecordingSurface surface(11906, 16838);
    PrintedDetail printed;
    printed.cut = printLabelFields(surface, state, texts, QRectF(0, 0, 6000, 3000));
    for (const auto& t : surface.texts()) {
        if (t.y < 1000 || t.y >= 2000 || t.text.isEmpty()) continue;
        printed.lines.push_back(t);
        printed.joined += t.text;
    }
    return printed;
}

TEST(FittedDetail, ALongDetailWrapsInItsBoxAndIsNotPrintedBelowTheFloor) {
    const QString detail = u("AAAA BBBB CCCC DDDD EEEE");
    const PrintedDetail printed = printedDetail(detail);
    EXPECT_FALSE(printed.cut);
    EXPECT_EQ(withoutBlanks(printed.joined), withoutBlanks(detail));
    ASSERT_EQ(printed.lines.size(), 2u);
    for (const auto& line : printed.lines) {
        EXPECT_FLOAT_EQ(line.fontSize, 7.5);
        EXPECT_GE(line.fontSize, smallestAddressSize);
        EXPECT_LE(line.y + line.fontSize * 20.0 + 3, 1000 + 450);
    }
    // a detail that fits one line stays at the top of its box, at the field's size
    const PrintedDetail shortOne = printedDetail(u("AB CD"));
    ASSERT_EQ(shortOne.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(shortOne.lines[0].y, 1000);
    EXPECT_FLOAT_EQ(shortOne.lines[0].fontSize, 10);
}

TEST(FittedDetail, ADetailThatDoesNotFitAtTheFloorIsCutAndCounted) {
    const QString tooLong = u("AAAA BBBB CCCC DDDD EEEE FFFF GGGG HHHH IIII JJJJ KKKK");
    const PrintedDetail printed = printedDetail(tooLong);
    EXPECT_TRUE(printed.cut);
    ASSERT_FALSE(printed.lines.empty());
    for (const auto& line : printed.lines) EXPECT_FLOAT_EQ(line.fontSize, smallestAddressSize);

    // rows 2 to 5: a short label, a cut detail, a cut detail under no address (no label), another
    // cut detail
    const LabelEngineState state = detailState();
    const LabelRowReader rows = [&](int row) {
        LabelTexts texts;
        texts[LabelField::Addr1] = row == 4 ? QString() : u("AB");
        texts[LabelField::Addr2] = row == 2 ? u("CD") : tooLong;
        return texts;
    };
    RecordingSurface measuring(11906, 16838);
    const CutAddresses cut =
        labelsWithCutAddress(rows, {1, 1}, 10, 5, state.fieldLayout[LabelField::Addr1],
                             state.fieldLayout[LabelField::Addr2], state.lineGap, measuring);
    EXPECT_EQ(cut.count, 2);
    EXPECT_EQ(cut.firstRow, 3);
}

}  // namespace
}  // namespace mailora::testing
