/*
 * Checks how the table of label formats is filled, read and searched. Each test writes records to
 * the registry where it needs them, runs initialiseLabelFormats on a fresh state, and compares the
 * slots with the built-in records. Stored records must be written before that call, because a
 * table that is already filled is not loaded again. The later tests pick the active format by a
 * piece of its text and ask for slots outside the table.
 */
#include <gtest/gtest.h>

#include "base/failure.h"
#include "labels/builtInLabelFormats.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/labelTexts.h"
#include "store/registry.h"
#include "tests/labels/labelTestSupport.h"

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// A valid record of a format the program does not ship.
QString customRecord() {
    // Built-in record 1 is the base, so everything but the name and the top margin is already
    // known to be readable.
    QStringList fields = splitLabelFormat(builtInLabelFormats()[1]);
    fields[recordField::name] = u("1×4 (4매용)");
    fields[recordField::topMargin] = QStringLiteral("20");
    return joinLabelFormat(fields);
}

void store(const QString& slot, const QString& record) {
    regWriteValue(RegRoot::currentUser, labelRegistryKey, slot, record);
}

class LabelFormatTableTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for every test, so no filled table carries over. config
    // comes first because members are built in order and destroyed in reverse, which keeps it in
    // place for the whole life of state.
    ConfigFolderScope config;
    LabelEngineState state;
};

TEST_F(LabelFormatTableTest, AFreshProfileGetsTheBuiltInFormatsAndTheKey) {
    // Guards the premise: with the key already there, the check at the end would prove nothing.
    ASSERT_FALSE(regKeyExists(RegRoot::currentUser, labelRegistryKey));
    initialiseLabelFormats(state);
    // Only the first four slots are filled by the program; the rest must read as empty text and
    // not fail.
    for (int slot = 0; slot < formatSlotCount; ++slot) {
        EXPECT_EQ(state.formats.record(slot), slot < 4 ? builtInLabelFormats()[slot] : QString())
            << slot;
    }
    EXPECT_EQ(state.formats.namesInUse(), QStringList({u("2×6 (12매용)"), u("2×7 (14매용)"),
                                                       u("2×8 (16매용)"), u("3×8 (24매용)")}));
    EXPECT_TRUE(regKeyExists(RegRoot::currentUser, labelRegistryKey));
    EXPECT_EQ(state.lineGap, 10);
}

TEST_F(LabelFormatTableTest, StoredRecordsReplaceTheirSlotsAndEmptyOnesAreIgnored) {
    // Three cases at once: an empty record leaves built-in slot 1 alone, slot 5 gains a format,
    // and slot 0 is replaced by an edited copy of itself.
    store(QStringLiteral("1"), QString());
    store(QStringLiteral("5"), customRecord());
    QStringList edited = splitLabelFormat(builtInLabelFormats()[0]);
    edited[recordField::layoutValue(LabelField::Addr1, 1)] = QStringLiteral("600");
    store(QStringLiteral("0"), joinLabelFormat(edited));

    initialiseLabelFormats(state);
    EXPECT_EQ(state.formats.record(0), joinLabelFormat(edited));
    EXPECT_EQ(state.formats.record(1), builtInLabelFormats()[1]);
    EXPECT_EQ(state.formats.record(5), customRecord());
    // Four built-in names and the one from slot 5; the edit in slot 0 left its name alone. Names
    // come in slot order, so the new one is last.
    EXPECT_EQ(state.formats.namesInUse().size(), 5);
    EXPECT_EQ(state.formats.namesInUse().last(), u("1×4 (4매용)"));
}

TEST_F(LabelFormatTableTest, StoredRecordsThatCannotBeReadKeepTheSlotAndStayStored) {
    QStringList fields = splitLabelFormat(builtInLabelFormats()[2]);
    QStringList badNumber = fields;
    // A unit after the number makes the field unreadable here, although leadingValue would accept
    // it for typed input.
    badNumber[recordField::labelHeight] = QStringLiteral("1912mm");
    QStringList tooMany = fields;
    tooMany[recordField::name] = u("5×5 (25매용)");
    const QString shortRecord = joinLabelFormat(fields.mid(0, 40));

    store(QStringLiteral("0"), shortRecord);
    store(QStringLiteral("2"), joinLabelFormat(badNumber));
    store(QStringLiteral("6"), joinLabelFormat(tooMany));
    initialiseLabelFormats(state);

    // A rejected record leaves the slot as it was: built-in for 0 and 2, empty for 6. The stored
    // text must survive as well, so that loading never destroys what a user had saved.
    EXPECT_EQ(state.formats.record(0), builtInLabelFormats()[0]);
    EXPECT_EQ(state.formats.record(2), builtInLabelFormats()[2]);
    EXPECT_EQ(state.formats.record(6), QString());
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelRegistryKey, QStringLiteral("0")).toText(),
              shortRecord);
}

TEST_F(LabelFormatTableTest, TheTableIsFilledOnceWhileTheLineGapIsSetByEveryEngine) {
    initialiseLabelFormats(state);
    store(QStringLiteral("4"), customRecord());
    // Neither change made after the first call may be touched by the second: the record stored in
    // slot 4 stays unread, and the text set in slot 0 is not overwritten. Only lineGap goes back
    // to 10.
    state.formats.setRecord(0, u("edited,in,this,run"));
    state.lineGap = 0;

    initialiseLabelFormats(state);
    EXPECT_EQ(state.formats.record(0), u("edited,in,this,run"));
    EXPECT_EQ(state.formats.record(4), QString());
    EXPECT_EQ(state.lineGap, 10);
}

TEST_F(LabelFormatTableTest, SelectingByTextFindsTheFirstRecordContainingIt) {
    initialiseLabelFormats(state);
    selectActiveFormat(state, u("2×8 (16매용)"));
    EXPECT_EQ(state.ActiveLabelFormat, 2);
    EXPECT_EQ(state.columns, 2);
    EXPECT_EQ(state.rows, 8);

    // A part of the name is enough: 3×8 occurs in record 3, which gives 3 columns and 8 rows, 24
    // labels.
    selectActiveFormat(state, u("3×8"));
    EXPECT_EQ(state.ActiveLabelFormat, 3);
    EXPECT_EQ(state.columns * state.rows, 24);

    // When nothing matches, the active slot stays at 3 but columns and rows become 0, so the slot
    // number alone does not tell whether a selection succeeded.
    selectActiveFormat(state, u("4×4 (16매용)"));
    EXPECT_EQ(state.ActiveLabelFormat, 3);
    EXPECT_EQ(state.columns, 0);
    EXPECT_EQ(state.rows, 0);
}

TEST_F(LabelFormatTableTest, SlotsOutsideTheTableAreAnError) {
    // An unused slot inside the table gives empty text, while an index outside it throws, so the
    // two cannot be confused.
    for (int slot : {-1, 10}) {
        try {
            state.formats.record(slot);
            FAIL() << slot;
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::limitExceeded);
        }
    }
}

}  // namespace
}  // namespace mailora::testing
