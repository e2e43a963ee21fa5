/*
 * Checks the count of labels that would print without a postcode, and the undo history of edited
 * label formats. The count runs over a made-up list behind a row reader that also tallies how many
 * rows were fetched. The history is fed pairs of states, before and after an edit, and is then
 * unwound to see which of them it kept and when it still counts as changed.
 */
#include <gtest/gtest.h>

#include <map>

#include "labels/labelEditHistory.h"
#include "labels/labelPostcodeCheck.h"

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// Rows 2 .. 30: an address everywhere but row 7; no postcode in rows 4, 7, 20 and 30, blanks in
// row 11.
LabelTexts rowTexts(int row) {
    LabelTexts texts;
    if (row < 2 || row > 30) return texts;
    if (row != 7) texts[LabelField::Addr1] = QStringLiteral("주소%1").arg(row);
    // Row 7 has neither address nor postcode, so it prints nothing and must stay out of the count.
    // Row 11 must be counted, because a blank and a tab are no postcode.
    static const std::map<int, QString> postcodes{{4, QString()},
                                                  {7, QString()},
                                                  {11, QStringLiteral(" \t")},
                                                  {20, QString()},
                                                  {30, QString()}};
    const auto special = postcodes.find(row);
    texts[LabelField::Zipcode] =
        special != postcodes.end() ? special->second : QStringLiteral("0%1172").arg(row % 10);
    return texts;
}

TEST(LabelsWithoutPostcode, CountsThePrintedRowsOfTheRangeUpToTheLastRow) {
    struct Case {
        LabelPageRange range;
        int perPage;
        int lastRow;
        int count;
        int firstRow;
    };
    // Page p with n labels covers rows 2 + (p - 1) * n to 1 + p * n, so page 2 of 12 starts at row
    // 14. The rows to be counted are 4, 11, 20 and 30; firstRow is 0 when none is found.
    const Case cases[] = {
        {{1, 3}, 12, 30, 4, 4},        // rows 2..37 cut at 30; row 7 prints no label
        {{2, 3}, 12, 30, 2, 20},       // rows 14..37
        {{1, 1}, 12, 30, 2, 4},        // a test print: rows 2..13
        {{1, 1000000}, 24, 30, 4, 4},  // a range far past the list stops at its last row
        {{1, 3}, 12, 25, 3, 4},        // row 30 lies past the last row
        {{3, 2}, 12, 30, 0, 0},        // an empty range
        {{4, 9}, 12, 30, 0, 0},        // pages past the list
    };
    int reads = 0;
    const LabelRowReader rows = [&](int row) {
        ++reads;
        return rowTexts(row);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.range.first << "-" << c.range.last << "/" << c.perPage);
        reads = 0;
        const MissingPostcodes missing = labelsWithoutPostcode(rows, c.range, c.perPage, c.lastRow);
        EXPECT_EQ(missing.count, c.count);
        EXPECT_EQ(missing.firstRow, c.firstRow);
        // Rows 2 to 30 are 29 rows. Walking the million-page range itself would ask for 24
        // million.
        EXPECT_LE(reads, 29);
    }
}

LabelEditState editState(int slot, const char* record) {
    return {.slot = slot, .record = QString::fromUtf8(record)};
}

TEST(LabelEditHistory, KeepsTheStatesBeforeChangingEditsAndGivesThemBackLastFirst) {
    LabelEditHistory history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.changed());
    history.edited(editState(0, "a"), editState(0, "a"));  // a drag that moved nothing
    EXPECT_FALSE(history.changed());

    history.edited(editState(0, "a"), editState(0, "b"));
    LabelEditState dash = editState(0, "b");
    dash.zipcodeDash = 1;
    // The two states differ in zipcodeDash alone, so this edit is kept only if the comparison
    // covers that field.
    history.edited(editState(0, "b"), dash);
    history.edited(dash, editState(3, "c"));
    EXPECT_TRUE(history.changed());

    // Each undo gives the state before the latest remaining edit, so the first call returns dash
    // and not the state in slot 3.
    EXPECT_EQ(history.undo(), dash);
    EXPECT_EQ(history.undo(), editState(0, "b"));
    EXPECT_EQ(history.undo(), editState(0, "a"));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.changed());
}

TEST(LabelEditHistory, PastItsDepthTheOldestStepsGoAndTheEditsStayChanged) {
    LabelEditHistory history;
    const int edits = static_cast<int>(LabelEditHistory::depth) + 5;
    // Edit i leads from text i to i + 1, so the states before the edits run from 0 to depth + 4.
    // Once the five oldest are dropped, 5 is the last to come back.
    for (int i = 0; i < edits; ++i)
        history.edited(editState(0, std::to_string(i).c_str()),
                       editState(0, std::to_string(i + 1).c_str()));
    LabelEditState oldest;
    int undone = 0;
    while (history.canUndo()) {
        oldest = history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(LabelEditHistory::depth));
    EXPECT_EQ(oldest, editState(0, "5"));
    // Five edits can no longer be taken back, so changed() must not be derived from canUndo().
    EXPECT_TRUE(history.changed());
}

}  // namespace
}  // namespace mailora::testing
