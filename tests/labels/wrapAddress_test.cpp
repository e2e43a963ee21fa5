/*
 * Feeds addresses to wrapAddress and checks the text and position of the lines it draws, with
 * widths chosen so that breaks can be counted in characters. The line-breaking cases go through
 * expectWrapped, which builds a new surface and layout for each call. The last test goes one level
 * up and runs printLabelFields twice over the same fields, to tell printed drawing from on-screen
 * drawing.
 */
#include <gtest/gtest.h>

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

TEST(LabelFieldPrinter, TheOnScreenPageShrinksWithoutRoundingAndAlignsPostcodeCells) {
    LabelEngineState state;
    FieldLayout name{0, 0, 1000, 300, 0, 10, false, QStringLiteral("Test")};
    FieldLayout zipcode{0, 500, 1000, 300, 1, 10, false, QStringLiteral("Test")};
    // Layouts and texts are matched by position: the twelve letters meet the third layout and "12"
    // the fifth, whose alignment of 1 means right-aligned.
    state.fieldLayout = {FieldLayout{0, 0, 5000, 300, 0, 10, false, QStringLiteral("Test")},
                         name,
                         name,
                         name,
                         zipcode,
                         name};
    LabelTexts texts{
        u("A"),   QString(), QStringLiteral("ABCDEFGHIJKL"), QString(), QStringLiteral("12"),
        QString()};

    RecordingSurface printed(11906, 16838), screen(11906, 16838);
    const QRectF cell(0, 0, 5000, 1000);
    printLabelFields(printed, state, texts, cell);
    printLabelFields(screen, state, texts, cell, LabelDrawRules{false, true});
    // The search result is used without a check for the end, so ask only for a text that was
    // printed.
    auto textOf = [](const RecordingSurface& s, const QString& t) {
        return *std::find_if(s.texts().begin(), s.texts().end(),
                             [&](const auto& p) { return p.text == t; });
    };
    // 1200 wide in a 1000 field: 8 points printed, 8.33… on screen
    EXPECT_EQ(textOf(printed, QStringLiteral("ABCDEFGHIJKL")).fontSize, 8.0f);
    EXPECT_FLOAT_EQ(textOf(screen, QStringLiteral("ABCDEFGHIJKL")).fontSize, 10.0f * 1000 / 1200);
    // postcode cells: at their pitch when printed, right-aligned in the width on screen
    EXPECT_DOUBLE_EQ(textOf(printed, QStringLiteral("2")).x, 100);
    // On screen the digit is aligned in the full field width counted from its own pitch, 100, and
    // not from the field's left edge.
    EXPECT_DOUBLE_EQ(textOf(screen, QStringLiteral("2")).x, 100 + 1000 - 100);
}

}  // namespace
}  // namespace mailora::testing
