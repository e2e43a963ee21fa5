/*
 * Runs the shared host contract against the memory host, then tests the controls that other tests
 * use to steer it: the state a workbook opens in, the journal of calls, prepared failures and
 * quitting. MemorySession is the link to the contract; it opens a workbook in the host and writes
 * the headings itself. The last test uses prepared failures to check which exception leaves a
 * BulkScope when its closing flush fails.
 */
#include <gtest/gtest.h>

#include "base/failure.h"
#include "sheet/bulkScope.h"
#include "tests/sheet/hostContract.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

// The memory host with the template's heading row, as the template workbook has it.
class MemorySession : public HostUnderTest {
  public:
    // A virtual call in a constructor reaches this class's own version, which is the one wanted
    // here.
    MemorySession() { freshWorkbook(); }
    SheetHost& host() override { return host_; }
    void freshWorkbook() override { open(false); }
    void heldWorkbook() override { open(true); }
    // The counter gives each call a folder name of its own: the first gives /saved-1/copy.txt for
    // copy.txt. Nothing is created on disk here.
    std::filesystem::path newPath(const std::string& name) override {
        return "/saved-" + std::to_string(++saved_) + "/" + name;
    }
    void saveWorkbook() override { host_.saveWorkbook(); }
    bool visible() override { return host_.visible(); }

  private:
    void open(bool held) {
        if (host_.hasActiveWorkbook()) host_.closeWorkbook();
        // The flag must be set before the workbook is opened and is cleared right after, so that
        // it applies to this one opening.
        host_.heldElsewhereOnOpen = held;
        host_.openWorkbook("Mailora.nxl");
        host_.heldElsewhereOnOpen = false;
        host_.bindWorksheet(u"원본");
        const Text headings[] = {u"성명",     u"직함", u"우편번호", u"주소",
                                 u"상세주소", u"메모", u"상태"};
        for (char c = 'A'; c <= 'G'; ++c) host_.put({c, 1}, headings[c - 'A']);
    }

    MemoryHost host_;
    int saved_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Memory, HostContract,
                         ::testing::Values(HostKind{
                             "Memory", [] { return std::make_unique<MemorySession>(); }}),
                         hostKindName);

TEST(MemoryHost, ReportsTheWorkbookStateItWasGiven) {
    MemoryHost host;
    EXPECT_FALSE(host.hasActiveWorkbook());
    EXPECT_FALSE(host.activeWorkbookReadOnly());
    host.heldElsewhereOnOpen = true;
    // The list names the sheets of the next workbook to be opened. The usual sheet is not among
    // them, so binding it fails below.
    host.sheetsOnOpen = {u"Sheet1"};
    host.openWorkbook("/tmp/Mailora.nxl");
    EXPECT_TRUE(host.activeWorkbookReadOnly());
    EXPECT_TRUE(host.activeWorkbookHeldElsewhere());
    EXPECT_FALSE(host.bindWorksheet(u"원본"));
    EXPECT_THROW(host.saveWorkbook(), Failure);

    host.throwOnOpen = Failure(failure::hostCallFailed, "cannot open");
    EXPECT_THROW(host.openWorkbook("/tmp/other.nxl"), Failure);
}

TEST(MemoryHost, KeepsColoursAndAJournalOfCalls) {
    MemoryHost host;
    host.openWorkbook("Mailora.nxl");
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    host.select({'D', 13});
    host.setColorIndex({'D', 13}, 6);
    host.columnEnd('D');
    EXPECT_EQ(host.cell({'D', 13}).colorIndex, 6);
    EXPECT_EQ(host.cell({'D', 14}).colorIndex, 256);
    // Compares just the last three entries, so what opening and binding add to the journal does
    // not matter. Reading through cell() must not add entries, or the tail would shift.
    const std::vector<std::string> tail(host.journal().end() - 3, host.journal().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"select D13", "setColorIndex D13 6", "columnEnd D"}));
}

TEST(MemoryHost, FailsEveryCallOnceGoneAndAfterQuit) {
    MemoryHost host;
    host.openWorkbook("Mailora.nxl");
    host.bindWorksheet(u"원본");
    host.failWith(Failure(failure::hostGoneAway, "gone"));
    try {
        host.value({'D', 2});
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(failure::isGoneAway(f));
    }
    // Quitting must still work on a host whose calls fail.
    host.quit();
    EXPECT_TRUE(host.quitted());

    MemoryHost closed;
    closed.quit();
    EXPECT_THROW(closed.openWorkbook("Mailora.nxl"), Failure);
}

TEST(BulkScope, EndsBulkWorkAndKeepsTheFirstFailure) {
    MemoryHost host;
    host.openWorkbook("Mailora.nxl");
    host.bindWorksheet(u"원본");
    {
        BulkScope scope(host);
        EXPECT_EQ(host.bulkDepth(), 1);
    }
    EXPECT_EQ(host.bulkDepth(), 0);
    // Ending the scope flushes exactly once.
    EXPECT_EQ(host.flushes(), 1);
    // The body's failure reaches the caller, not the failing flush it unwinds through.
    try {
        BulkScope scope(host);
        host.failWith(Failure(failure::hostGoneAway, "flush"));
        // This throw unwinds through the scope, whose end then meets the failing flush. A second
        // exception leaving a destructor during unwinding would terminate the program, so the
        // scope has to hold it back.
        throw Failure(failure::hostCallFailed, "first");
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "first");
    }
    // With no failure in the body, the failing flush reaches the caller.
    MemoryHost other;
    other.openWorkbook("Mailora.nxl");
    other.bindWorksheet(u"원본");
    try {
        BulkScope scope(other);
        other.failWith(Failure(failure::hostGoneAway, "flush"));
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "flush");
        // Returning from the handler is the passing path; the line at the end is reached only if
        // the scope ended without throwing.
        return;
    }
    ADD_FAILURE() << "the failing flush was lost";
}

}  // namespace
}  // namespace mailora::testing
