/*
 * Runs the shared host contract against CalcHost with a real LibreOffice behind it, then tests
 * what is particular to Calc: profiles, lock files, undo steps, bulk writes, and offices that are
 * killed or hang. A typical test takes a file from templateCopy(), opens it and binds its sheet
 * with openCopy(), reads and writes cells by column letter and row, and goes through inspect()
 * where a formula must be set or read. Tests on sharedHost() use one office in turn, so they have
 * to close what they open, or the next test meets it. Tests that kill, stop or quit an office, or
 * need special options, build a CalcHost of their own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <fstream>
#include <optional>
#include <thread>

#include "base/encoding.h"
#include "base/failure.h"
#include "batch/findEndRow.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"
#include "sheet/calc/lockFile.h"
#include "sheet/calc/officePipes.h"
#include "sheet/calc/unoText.h"
#include "sheet/workbookProblem.h"
#include "tests/sheet/calcOffice.h"
#include "tests/sheet/hostContract.h"
#include "tests/support/flatWorkbook.h"

namespace mailora::testing {
namespace {

using calc::CalcHost;

// openCopy() binds the sheet by this name, so the flat workbooks built further down must give
// their sheet the same one.
const Text source = u"원본";
// The profile of an office on another machine that holds a workbook open.
const std::string otherProfile = "file:///home/someone/.config/libreoffice/4";
// Must differ from calc::hostName(): a lock under this machine's name is cleared once no office
// runs on its profile, while one from another machine has to be respected.
const std::string otherMachine = "another-machine";

// Writes the document's lock file as five comma-separated fields ended by a semicolon: an empty
// one, a user, the host, a time and the profile URL. The stream is a temporary, so the file is
// closed and complete when this returns.
void writeLock(const std::filesystem::path& document, const std::string& profileUrl,
               const std::string& host = calc::hostName()) {
    std::ofstream(calc::lockFileOf(document))
        << ",someone," << host << ",01.01.2026 09:00," << profileUrl << ";";
}

// Lets the contract's tests run on the shared host. The office lives on from one session to the
// next and only the workbook is replaced, which spares an office start for each test.
class CalcSession : public HostUnderTest {
  public:
    CalcSession() { freshWorkbook(); }
    ~CalcSession() override { close(); }
    SheetHost& host() override { return sharedHost(); }
    void freshWorkbook() override { open(false); }
    void heldWorkbook() override { open(true); }
    std::filesystem::path newPath(const std::string& name) override {
        // Static, so that sessions made one after another still get different folders: the first
        // path asked for is saved-1/name, the next saved-2/name. Two tests can then save under the
        // same name without meeting each other's file.
        static int saved = 0;
        const auto folder = scratchFolder() / ("saved-" + std::to_string(++saved));
        std::filesystem::create_directories(folder);
        return folder / name;
    }
    void saveWorkbook() override { sharedHost().saveWorkbook(); }
    bool visible() override { return sharedHost().visible(); }

  private:
    // The lock has to be written before the workbook is opened, since it is what makes the host
    // treat the file as held. opened_ is set before the sheet is bound, so that close() knows of
    // the workbook even when the bind fails.
    void open(bool held) {
        close();
        const auto path = templateCopy();
        if (held) writeLock(path, otherProfile, otherMachine);
        sharedHost().openWorkbook(path);
        opened_ = true;
        if (!sharedHost().bindWorksheet(source)) throw std::runtime_error("no sheet 원본");
    }
    // Does nothing when no workbook is open, so open() can call it first and the destructor last.
    void close() {
        if (opened_) sharedHost().closeWorkbook();
        opened_ = false;
    }
    bool opened_ = false;
};

// Passes a factory rather than a session, so registering the tests starts no office.
INSTANTIATE_TEST_SUITE_P(Calc, HostContract,
                         ::testing::Values(HostKind{
                             "Calc", [] { return std::make_unique<CalcSession>(); }}),
                         hostKindName);

// Returns the Failure that a call throws, for the test to look at its code and text. A call that
// throws nothing is reported here, and the Failure returned in its place has a code that no test
// below expects. Exceptions of other types pass through to the test.
template <class Call>
Failure failureOf(Call&& call) {
    try {
        call();
    } catch (const Failure& f) {
        return f;
    }
    ADD_FAILURE() << "no failure";
    return Failure(failure::unsupported, "");
}

bool lockFileExists(const std::filesystem::path& document) {
    return std::filesystem::exists(calc::lockFileOf(document));
}

// Counts how many of the pipe files that belong to this pipe name and profile exist now. Only the
// profile's path is used, so the count also works after the profile folder has been removed.
int existingPipes(const std::string& pipe, const std::filesystem::path& profile) {
    int count = 0;
    for (const auto& file : calc::officePipeFiles(pipe, calc::utf8(calc::fileUrl(profile))))
        count += std::filesystem::exists(file);
    return count;
}

// Opens a copy of the template in a host and binds its sheet.
void openCopy(SheetHost& host, const std::filesystem::path& path) {
    host.openWorkbook(path);
    // ASSERT_TRUE returns from this helper only: the failed bind is recorded, and the calling test
    // goes on.
    ASSERT_TRUE(host.bindWorksheet(source));
}

TEST(CalcHost, IsNotInstalledWhenLibreOfficeCannotRun) {
    auto options = testOptions();
    options.officeProgram = "/nonexistent/libreoffice/soffice";
    EXPECT_EQ(failureOf([&] { CalcHost host(options); }).code(), failure::hostNotInstalled);

    // This program starts but ends at once without ever taking a connection. The host must notice
    // the exit: the 10 seconds allowed are well under the 20 and 60 second limits that
    // testOptions() sets.
    options.officeProgram = "/bin/false";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf([&] { CalcHost host(options); }).code(), failure::hostNotInstalled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(CalcHost, AProfileThatCannotBeUsedFailsWithTheReason) {
    const auto folder = scratchFolder() / "unusable";
    // Two profiles that fail in different ways: one would lie below a regular file, so its folder
    // cannot be made, and the other has a folder where the host needs its lock file. The expected
    // reasons are the system's own error texts.
    std::filesystem::create_directories(folder / "lock-is-a-folder" / "mailora-host.lock");
    std::ofstream(folder / "file") << "not a folder";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "file" / "profile", "Not a directory"},
        {folder / "lock-is-a-folder", "Is a directory"},
    };
    for (const auto& [profile, reason] : cases) {
        auto options = testOptions();
        options.profileDirectory = profile;
        const Failure f = failureOf([&] { CalcHost host(options); });
        EXPECT_EQ(f.code(), failure::hostNotInstalled) << f.description();
        EXPECT_NE(f.description().find(reason), std::string::npos) << f.description();
    }
}

// What the office writes where it was started (its certificate store's module list) stays out
// of the folder the program was started in, a checkout or a user's folder.
TEST(CalcHost, TheOfficeRunsInTheTemporaryFolderOfItsProfile) {
    calc::CalcHost& host = sharedHost();
    ASSERT_GT(host.officeProcessId(), 0);
    // On Linux this link leads to the working folder of a running process. The kernel gives the
    // resolved path, so the expected one goes through canonical() in case the temporary folder
    // lies behind a symbolic link.
    const auto cwd =
        std::filesystem::read_symlink("/proc/" + std::to_string(host.officeProcessId()) + "/cwd");
    EXPECT_EQ(cwd, std::filesystem::canonical(host.profileDirectory() / "tmp"));
}

TEST(CalcHost, AWorkbookThatCannotBeOpenedFails) {
    CalcHost& host = sharedHost();
    // Not only the file but also its folder is missing.
    const auto missing = scratchFolder() / "missing" / "Mailora.nxl";
    EXPECT_EQ(failureOf([&] { host.openWorkbook(missing); }).code(), failure::hostCallFailed);
    const auto garbage = scratchFolder() / "garbage.nxl";
    std::ofstream(garbage) << "not a workbook";
    EXPECT_EQ(failureOf([&] { host.openWorkbook(garbage); }).code(), failure::hostCallFailed);
    // A failed open must leave nothing behind, or later tests on the shared host would start with
    // a workbook they did not open.
    EXPECT_FALSE(host.hasActiveWorkbook());
}

// Switches between two open workbooks by opening their paths, without a close between them.
TEST(CalcHost, OpeningAnOpenWorkbookAgainMakesItActive) {
    CalcHost& host = sharedHost();
    const auto first = templateCopy(), second = templateCopy();
    openCopy(host, first);
    host.setValue({'D', 2}, u"첫째");
    openCopy(host, second);
    EXPECT_EQ(host.value({'D', 2}), u"");
    // The text in D2 was never saved, so reading it back shows that the host returned to the open
    // document and did not load the file again.
    openCopy(host, first);
    EXPECT_FALSE(host.activeWorkbookReadOnly());
    EXPECT_EQ(host.value({'D', 2}), u"첫째");
    // Closes the active workbook, the first. The second becomes active again, but its sheet has to
    // be bound before cells can be read; its D2 was never written and is empty.
    host.closeWorkbook();
    ASSERT_TRUE(host.bindWorksheet(source));
    EXPECT_EQ(host.value({'D', 2}), u"");
    host.closeWorkbook();
    EXPECT_FALSE(host.hasActiveWorkbook());
    EXPECT_FALSE(lockFileExists(first));
    EXPECT_FALSE(lockFileExists(second));
}

TEST(CalcHost, SavedWorkbooksKeepTextColoursAndFormat) {
    CalcHost& host = sharedHost();
    const auto path = templateCopy();
    openCopy(host, path);
    {
        BulkScope bulk(host);
        // The leading zero would be lost if the postcode became a number anywhere between this
        // write and the reads after saving.
        host.setValue({'C', 2}, u"04524");
        host.setValue({'D', 2}, u"서울특별시 중구 세종대로 110");
        host.setColorIndex({'D', 2}, 6);
        host.setValue({'G', 2}, u"6");
        host.setColorIndex({'D', 3}, 15);
    }
    host.saveWorkbook();
    host.closeWorkbook();

    // The empty path is the pass that checks the saved file itself. The other passes open that
    // file again, save it in another format, and close and reopen the result, so that the checks
    // read what was stored and not what was in memory.
    for (const auto& other :
         {std::filesystem::path(), scratchFolder() / "copy.ods", scratchFolder() / "copy.xlsx"}) {
        SCOPED_TRACE(other.string());
        openCopy(host, path);
        if (!other.empty()) {
            host.saveWorkbookAs(other);
            host.closeWorkbook();
            openCopy(host, other);
        }
        EXPECT_EQ(host.value({'C', 2}), u"04524");
        EXPECT_EQ(host.value({'D', 2}), u"서울특별시 중구 세종대로 110");
        EXPECT_EQ(host.value({'G', 2}), u"6");
        EXPECT_EQ(host.colorIndex({'D', 2}), 6);
        EXPECT_EQ(host.colorIndex({'D', 3}), 15);
        EXPECT_EQ(host.value({'D', 1}), u"주소");
        host.closeWorkbook();
    }
}

TEST(CalcHost, FormulaResultsFollowWritesInBulkToo) {
    const auto path = templateCopy();
    {
        // The inner block closes the workbook in the inspection office before the host opens it.
        // While it was open there, its lock would make the host's copy read-only.
        auto workbook = inspect(path);
        workbook->sheet(source)->uno()->getCellByPosition(4, 1)->setFormula("=D2&\"!\"");  // E2
        workbook->store();
    }
    CalcHost& host = sharedHost();
    openCopy(host, path);
    EXPECT_EQ(host.value({'E', 2}), u"!");
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        // The scope, when there is one, ends with its pass of the loop, so the bulk pass finishes
        // before the workbook is closed.
        std::optional<BulkScope> scope;
        if (bulk) scope.emplace(host);
        const Text written = bulk ? u"bulk" : u"direct";
        // Reading before the write matters: a result the host kept from this read would be out of
        // date after D2 changes. The direct pass starts with an empty D2 and sees "!"; the bulk
        // pass starts with what the first one wrote and sees "direct!".
        EXPECT_EQ(host.value({'E', 2}), bulk ? u"direct!" : u"!");
        host.setValue({'D', 2}, written);
        EXPECT_EQ(host.value({'E', 2}), written + u"!");
    }
    host.closeWorkbook();
}

// A formula keeps its formula and result under notes written in one go, and its note reads back.
TEST(CalcHost, NotesWrittenInOneGoKeepAFormula) {
    const auto path = templateCopy();
    {
        auto workbook = inspect(path);
        // UNO counts columns and rows from zero, so (2, 2) is C3.
        workbook->sheet(source)->uno()->getCellByPosition(2, 2)->setFormula("=\"135\"&\"-897\"");
        workbook->store();
    }
    CalcHost& host = sharedHost();
    openCopy(host, path);
    {
        BulkScope scope(host);
        EXPECT_EQ(host.value({'C', 3}), u"135-897");
        host.setComments('C', {{2, u"2015년 6자리 우편번호"}, {3, u"2015년 6자리 우편번호"}});
        // C2 lies directly above the formula. If the held-back write went out as a run that took
        // in row 3 as well, the formula there would be replaced by its result, and the value alone
        // would not show it.
        host.setValue({'C', 2}, u"135-806");
        EXPECT_EQ(host.value({'C', 3}), u"135-897");
    }
    EXPECT_EQ(host.comments('C', 2, 3),
              (std::vector<Text>{u"2015년 6자리 우편번호", u"2015년 6자리 우편번호"}));
    EXPECT_EQ(host.value({'C', 2}), u"135-806");
    EXPECT_EQ(host.value({'C', 3}), u"135-897");
    host.saveWorkbook();
    host.closeWorkbook();
    // The host reads only what a cell shows, so the formula itself is checked through the
    // inspection office, on the saved file.
    auto workbook = inspect(path);
    const auto sheet = workbook->sheet(source);
    EXPECT_EQ(sheet->uno()->getCellByPosition(2, 2)->getFormula(), "=\"135\"&\"-897\"");
    EXPECT_EQ(sheet->note({'C', 3}), u"2015년 6자리 우편번호");
}

// Notes given during bulk work, one at a time or in one go, after their column was read, stay
// under the values written over the rows around them afterwards.
TEST(CalcHost, NotesGivenInBulkWorkStayUnderLaterWrites) {
    CalcHost& host = sharedHost();
    openCopy(host, templateCopy());
    {
        BulkScope scope(host);
        EXPECT_EQ(host.value({'C', 2}), u"");
        host.setComment({'C', 3}, u"이전 우편번호: 04524");
        host.setComments('C', {{5, u"2015년 6자리 우편번호"}, {6, u"2015년 6자리 우편번호"}});
        // Rows 2 to 7 get 135892 to 135897, an unbroken run over rows with a note (3, 5 and 6) and
        // rows without one (2, 4 and 7).
        for (int row = 2; row <= 7; ++row) host.setValue({'C', row}, u"13589" + numberText(row));
    }
    EXPECT_EQ(host.comments('C', 2, 7),
              (std::vector<Text>{u"", u"이전 우편번호: 04524", u"", u"2015년 6자리 우편번호",
                                 u"2015년 6자리 우편번호", u""}));
    EXPECT_EQ(host.value({'C', 6}), u"135896");
    host.closeWorkbook();
}

// Notes given during bulk work are held back: read back at once, together with a note the sheet
// had, written when the bulk work ends, and undone with the step they were given in.
TEST(CalcHost, NotesHeldBackInBulkWorkAreReadBackAndUndoneWithTheirStep) {
    CalcHost& host = sharedHost();
    openCopy(host, templateCopy());
    host.setComment({'C', 4}, u"사용자 메모");
    // Counted after the user's note in C4, so that note is a step of its own and must outlive the
    // undo below.
    const size_t before = host.undoTitles().size();
    host.asOneUndoStep(u"우편번호검색", [&] {
        // Ends inside the step, so what it held back is written while the step is still open and
        // belongs to it.
        BulkScope scope(host);
        EXPECT_EQ(host.value({'C', 2}), u"");
        host.setComment({'C', 2}, u"이전 우편번호: 100-000");
        host.setValue({'C', 2}, u"04524");
        EXPECT_EQ(host.comment({'C', 2}), u"이전 우편번호: 100-000");
        EXPECT_EQ(host.comment({'C', 3}), u"");
        EXPECT_EQ(host.comments('C', 2, 4),
                  (std::vector<Text>{u"이전 우편번호: 100-000", u"", u"사용자 메모"}));
    });
    EXPECT_EQ(host.comment({'C', 2}), u"이전 우편번호: 100-000");
    EXPECT_EQ(host.value({'C', 2}), u"04524");
    // The value and the note together add a single step. The assertion also keeps undo() from
    // taking back something else if no step was made.
    ASSERT_EQ(host.undoTitles().size(), before + 1);
    host.undo();
    EXPECT_EQ(host.comment({'C', 2}), u"");
    EXPECT_EQ(host.value({'C', 2}), u"");
    EXPECT_EQ(host.comment({'C', 4}), u"사용자 메모");
    host.closeWorkbook();
}

// Writes in one undo step (values, fills, notes) are one step of Calc's undo, named as the
// search: one undo takes every one of them back, and the step before stays.
TEST(CalcHost, WritesInOneUndoStepAreUndoneByOneUndo) {
    CalcHost& host = sharedHost();
    openCopy(host, templateCopy());
    host.setValue({'D', 2}, u"서울 중구 회현1가");
    const int before = static_cast<int>(host.undoTitles().size());
    // What the template has in D3 and G3 is recorded rather than taken to be empty, so the checks
    // after the undo do not depend on its contents.
    const Text d3 = host.value({'D', 3});
    const int d3Fill = host.colorIndex({'D', 3});
    const Text g3 = host.value({'G', 3});
    host.asOneUndoStep(u"우편번호검색", [&] {
        for (int row = 2; row <= 6; ++row) host.setValue({'C', row}, u"100-052");
        host.setColorIndex({'D', 3}, 6);
        host.setValue({'G', 3}, u"찾지 못함");
        host.setComment({'C', 2}, u"이전 우편번호: 100-000");
    });
    const auto titles = host.undoTitles();
    // Fatal on a mismatch, because front() on an empty list would be undefined. The newest step
    // comes first in the list.
    ASSERT_EQ(static_cast<int>(titles.size()), before + 1);
    EXPECT_EQ(titles.front(), u"우편번호검색");
    EXPECT_EQ(host.value({'C', 6}), u"100-052");

    host.undo();
    for (int row = 2; row <= 6; ++row) EXPECT_EQ(host.value({'C', row}), u"") << row;
    EXPECT_EQ(host.value({'D', 3}), d3);
    EXPECT_EQ(host.colorIndex({'D', 3}), d3Fill);
    EXPECT_EQ(host.value({'G', 3}), g3);
    EXPECT_EQ(host.comment({'C', 2}), u"");
    // The write before the step is still there, its own step.
    EXPECT_EQ(host.value({'D', 2}), u"서울 중구 회현1가");
    EXPECT_EQ(static_cast<int>(host.undoTitles().size()), before);
    host.closeWorkbook();
}

// Writes held back in bulk work reach Calc as whole column runs; Calc's own undo of such a run
// leaves the values written into empty cells, so one undo of the step must still take back all.
TEST(CalcHost, BulkWritesInOneUndoStepAreUndoneToo) {
    CalcHost& host = sharedHost();
    openCopy(host, templateCopy());
    // Row 5 gets a value before the step, in the middle of the run of rows 3 to 12 written below.
    // The undo therefore has to empty nine cells of the run and give one its old text back.
    host.setValue({'C', 5}, u"100-000");
    const Text g3 = host.value({'G', 3});
    const int before = static_cast<int>(host.undoTitles().size());
    host.asOneUndoStep(u"우편번호검색", [&] {
        BulkScope bulk(host);
        for (int row = 3; row <= 12; ++row) host.setValue({'C', row}, u"999-999");
        host.setValue({'G', 3}, u"찾지 못함");
    });
    ASSERT_EQ(static_cast<int>(host.undoTitles().size()), before + 1);
    EXPECT_EQ(host.value({'C', 12}), u"999-999");
    host.undo();
    for (int row = 3; row <= 12; ++row)
        EXPECT_EQ(host.value({'C', row}), row == 5 ? u"100-000" : u"") << row;
    EXPECT_EQ(host.value({'G', 3}), g3);
    EXPECT_EQ(static_cast<int>(host.undoTitles().size()), before);
    host.closeWorkbook();
}

TEST(CalcHost, PaletteColoursThatAppearTwiceReadAsTheFirst) {
    CalcHost& host = sharedHost();
    openCopy(host, templateCopy());
    // Pairs of palette indexes with the same colour. The fill does not tell which of the two was
    // written, so reading gives the lower one: a cell written with 25 reads as 11.
    const std::pair<int, int> twins[] = {{25, 11}, {26, 7},  {27, 6}, {28, 8},  {29, 13},
                                         {30, 9},  {31, 14}, {32, 5}, {34, 20}, {54, 18}};
    for (const auto& [written, read] : twins) {
        host.setColorIndex({'D', 2}, written);
        EXPECT_EQ(host.colorIndex({'D', 2}), read) << written;
    }
    host.closeWorkbook();
}

TEST(CalcHost, OwnStaleLocksAreClearedAndOthersMeanHeldElsewhere) {
    CalcHost& host = sharedHost();
    // Locks name a profile by its file URL, not by its path, so the path is converted before it
    // goes into one.
    const std::string ownProfile = calc::utf8(calc::fileUrl(host.profileDirectory()));

    const auto stale = templateCopy();
    // The lock names the shared host's own profile, yet that host does not have this copy open, so
    // the lock can only be a leftover. It must neither make the workbook read-only nor remain
    // after the close.
    writeLock(stale, ownProfile);
    openCopy(host, stale);
    EXPECT_FALSE(host.activeWorkbookReadOnly());
    EXPECT_FALSE(host.activeWorkbookHeldElsewhere());
    host.closeWorkbook();
    EXPECT_FALSE(lockFileExists(stale));

    // An office here whose process is gone (it crashed, or its program was ended) holds nothing.
    const auto gone = templateCopy();
    writeLock(gone, "file:///tmp/mailora-office-gone");
    openCopy(host, gone);
    EXPECT_FALSE(host.activeWorkbookHeldElsewhere());
    // The write goes through only if the leftover lock did not make the copy read-only.
    host.setValue({'D', 2}, u"가");
    host.closeWorkbook();
    EXPECT_FALSE(lockFileExists(gone));

    const auto held = templateCopy();
    writeLock(held, otherProfile, otherMachine);
    openCopy(host, held);
    EXPECT_TRUE(host.activeWorkbookReadOnly());
    EXPECT_TRUE(host.activeWorkbookHeldElsewhere());
    EXPECT_EQ(host.value({'D', 1}), u"주소");
    // A held workbook can be read but not saved under its own name.
    EXPECT_EQ(failureOf([&] { host.saveWorkbook(); }).code(), failure::hostCallFailed);
    host.closeWorkbook();
    // The lock belongs to the other machine's office, so closing the copy here must not remove it.
    EXPECT_TRUE(lockFileExists(held));
}

// An office left to the user (a workbook kept open at the end) still runs on the profile: a new
// host must not join it, and takes the profile again once that office has ended.
TEST(CalcHost, AnOfficeLeftToTheUserKeepsTheNextHostOffItsProfile) {
    const auto profile = scratchFolder() / "left-profile";
    std::filesystem::create_directories(profile);
    // Passed to execl as the program's own name, so the command line of a plain sleep reads like
    // that of an office running on this profile.
    const std::string name =
        "soffice.bin -env:UserInstallation=" + calc::utf8(calc::fileUrl(profile));
    const pid_t office = fork();
    if (office == 0) {
        execl("/bin/sleep", name.c_str(), "30", static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit leaves the child without running the exit handlers it
        // shares with the test program.
        _exit(127);
    }
    // A failed fork gives -1, and kill() with -1 further down would signal every process this user
    // may signal.
    ASSERT_GT(office, 1);
    // Until the child has run exec, it reads as this test.
    for (int i = 0; i < 100; ++i) {
        std::ifstream command("/proc/" + std::to_string(office) + "/cmdline");
        std::string line;
        std::getline(command, line);
        if (line.starts_with("soffice")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This file tells a host which process was left on the profile. While that process runs, the
    // profile is refused with a text saying "left open"; once it has ended, a new host takes the
    // profile and removes the file.
    std::ofstream(profile / "mailora-left-office") << office << "\n";
    auto options = testOptions();
    options.profileDirectory = profile;
    const Failure joined = failureOf([&] { CalcHost host(options); });
    EXPECT_EQ(joined.code(), failure::hostCallFailed);
    EXPECT_NE(joined.description().find("left open"), std::string::npos) << joined.description();
    kill(office, SIGKILL);
    // A killed child stays in /proc as a zombie until its parent waits for it. Waiting here makes
    // sure it is gone before the next host looks.
    waitpid(office, nullptr, 0);
    {
        CalcHost host(options);
        EXPECT_GT(host.officeProcessId(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(profile / "mailora-left-office"));
}

TEST(CalcHost, AWorkbookHeldByAnotherOfficeOpensReadOnly) {
    const auto path = templateCopy();
    const auto profile = scratchFolder() / "first-profile";
    auto options = testOptions();
    options.profileDirectory = profile;
    int firstOffice = 0, secondOffice = 0;
    {
        CalcHost first(options);
        firstOffice = first.officeProcessId();
        EXPECT_TRUE(officeRunning(firstOffice));
        openCopy(first, path);
        first.setValue({'D', 2}, u"먼저 연 쪽");
        EXPECT_TRUE(lockFileExists(path));

        // A profile serves one host: a second office on it would hand its work to the first.
        const Failure again = failureOf([&] { CalcHost host(options); });
        EXPECT_EQ(again.code(), failure::hostCallFailed);
        EXPECT_NE(again.description().find("in use"), std::string::npos) << again.description();

        // No profile is given in these options, so this host gets one of its own, which is removed
        // when it quits. It can run beside the first, and the two meet only at the workbook's
        // lock.
        CalcHost second(testOptions());
        secondOffice = second.officeProcessId();
        openCopy(second, path);
        EXPECT_TRUE(second.activeWorkbookReadOnly());
        EXPECT_TRUE(second.activeWorkbookHeldElsewhere());
        EXPECT_EQ(second.value({'D', 1}), u"주소");
        const auto secondProfile = second.profileDirectory();
        second.quit();
        EXPECT_FALSE(std::filesystem::exists(secondProfile));

        // Saving must still work after the second office opened and left the same file. The shared
        // host reads the saved text at the end.
        first.saveWorkbook();
        first.quit();
        // After quit() a call must throw rather than start another office.
        EXPECT_THROW(first.value({'D', 2}), Failure);
    }
    EXPECT_FALSE(officeRunning(firstOffice));
    EXPECT_FALSE(officeRunning(secondOffice));
    EXPECT_FALSE(lockFileExists(path));
    EXPECT_TRUE(std::filesystem::exists(profile)) << "a profile given by the caller is kept";

    CalcHost& host = sharedHost();
    openCopy(host, path);
    EXPECT_FALSE(host.activeWorkbookReadOnly());
    EXPECT_EQ(host.value({'D', 2}), u"먼저 연 쪽");
    host.closeWorkbook();
}

TEST(CalcHost, AReadOnlyFileOpensReadOnly) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const auto path = templateCopy();
    // Replaces all permission bits, leaving only reading for the owner. There is no lock file, so
    // the workbook is read-only without being held elsewhere.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    CalcHost& host = sharedHost();
    openCopy(host, path);
    EXPECT_TRUE(host.activeWorkbookReadOnly());
    EXPECT_FALSE(host.activeWorkbookHeldElsewhere());
    host.closeWorkbook();
}

TEST(CalcHost, GoesAwayWhenTheOfficeIsKilled) {
    const auto path = templateCopy();
    CalcHost host(testOptions());
    // The profile and process id are kept from before the kill, for the checks on what remains
    // after quit().
    const auto profile = host.profileDirectory();
    const int office = host.officeProcessId();
    openCopy(host, path);
    host.setValue({'D', 2}, u"가");
    // A running office has two pipe files. A killed one cannot remove them, so the count of 0
    // after quit() shows the host's own cleanup.
    EXPECT_EQ(existingPipes(host.pipeName(), profile), 2);
    EXPECT_TRUE(lockFileExists(path));

    signalOffice(office, SIGKILL);
    const Failure first = failureOf([&] { host.value({'D', 2}); });
    EXPECT_TRUE(failure::isGoneAway(first)) << first.description();
    // Later calls fail at once rather than each waiting for the call limit (20 s here).
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(failure::isGoneAway(failureOf([&] { host.setValue({'D', 3}, u"나"); })));
    EXPECT_TRUE(failure::isGoneAway(failureOf([&] { host.usedRowCount(); })));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Starting bulk work must fail as well, so the scope's constructor throws and no scope comes
    // into being.
    EXPECT_TRUE(failure::isGoneAway(failureOf([&] { BulkScope bulk(host); })));

    // With the office dead, quit() must still succeed and remove what the office could not: its
    // profile, pipes and workbook lock.
    host.quit();
    EXPECT_FALSE(officeRunning(office));
    EXPECT_FALSE(std::filesystem::exists(profile));
    EXPECT_EQ(existingPipes(host.pipeName(), profile), 0) << "the killed office's pipes remain";
    EXPECT_FALSE(lockFileExists(path)) << "the killed office's lock remains";
}

TEST(CalcHost, BulkWritesAreHeldBackUntilAFlush) {
    // The office being killed loses what was held back, which shows what was sent when.
    const auto path = templateCopy();
    {
        // No flush by the clock, however slow the machine: only the calls below send writes.
        auto options = testOptions();
        options.flushInterval = std::chrono::hours(1);
        CalcHost host(options);
        openCopy(host, path);
        // Called directly instead of through BulkScope, because the failure of endBulk() is part
        // of the test, and a scope would end the bulk work in its destructor.
        host.beginBulk();
        host.setValue({'D', 2}, u"보냄");
        host.flush();
        host.setValue({'D', 3}, u"남음");
        // Saving sends what is held back first, so D3 reaches the file without a flush of its own.
        // D4 is written after the save and is only in the host when the office dies.
        host.saveWorkbook();
        host.setValue({'D', 4}, u"잃음");
        EXPECT_EQ(host.value({'D', 4}), u"잃음");
        signalOffice(host.officeProcessId(), SIGKILL);
        EXPECT_TRUE(failure::isGoneAway(failureOf([&] { host.endBulk(); })));
    }
    EXPECT_FALSE(lockFileExists(path)) << "the lock of a killed office outlives its host";
    CalcHost& host = sharedHost();
    openCopy(host, path);
    EXPECT_EQ(host.value({'D', 2}), u"보냄");
    EXPECT_EQ(host.value({'D', 3}), u"남음");
    EXPECT_EQ(host.value({'D', 4}), u"");
    host.closeWorkbook();
}

TEST(CalcHost, AHungOfficeIsEndedByTheWatchdog) {
    // The limit governs the setup calls on the new office too: short, but not tight for them.
    auto options = testOptions();
    options.callLimit = std::chrono::seconds(5);
    CalcHost host(options);
    const int office = host.officeProcessId();
    openCopy(host, templateCopy());

    // A stopped process keeps its connection open but never answers, so nothing except the call
    // limit can end the wait.
    signalOffice(office, SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    const Failure hung = failureOf([&] { host.value({'D', 2}); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(failure::isGoneAway(hung)) << hung.description();
    EXPECT_NE(hung.description().find("stopped responding"), std::string::npos);
    // The call must wait out about the whole limit of 5 seconds, less 100 ms for clocks that do
    // not start together. The upper bound leaves room for ending the office on a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_LT(waited, std::chrono::seconds(20));
    host.quit();
    EXPECT_FALSE(officeRunning(office));
    EXPECT_EQ(existingPipes(host.pipeName(), host.profileDirectory()), 0);
}

// A list whose address column holds a formula that shows the address of column H, filled down
// below the data.
FlatSheet formulaList(int dataRows, int lastFormulaRow) {
    FlatSheet sheet{
        "원본",
        {textRow({"성명", "직함", "우편번호", "주소", "상세주소", "메모", "상태", "원주소"})}};
    for (int row = 2; row <= lastFormulaRow; ++row) {
        const std::string h = "[.H" + std::to_string(row) + "]";
        // Row 1 has the headings, so data fills rows 2 to dataRows + 1. With dataRows 2, rows 2
        // and 3 have an address, and from row 4 on column H is empty and the formula shows
        // nothing.
        const bool data = row <= dataRows + 1;
        FlatRow r =
            textRow({data ? "이름" : "", "", "", "", "", "", "", data ? "서울 종로구 청운동" : ""});
        // Cell 3, counted from zero, is column D. It gets the result together with the formula; in
        // row 4 the formula is of:=IF([.H4]="";"";[.H4]).
        r.cells[3] = {data ? "서울 종로구 청운동" : "", "of:=IF(" + h + "=\"\";\"\";" + h + ")"};
        sheet.rows.push_back(r);
    }
    return sheet;
}

TEST(CalcHost, TheEndRowIsTheLastAddressWithTextNotAFormulaThatShowsNothing) {
    struct Case {
        const char* name;
        FlatSheet sheet;
        EndRowScan expected;
    };
    FlatSheet textBelow = formulaList(2, 500);
    // The heading and the formulas fill rows 1 to 500, so this address lands in row 501.
    textBelow.rows.push_back(textRow({"", "", "", "서울 중구 회현1가"}));
    // Expected are the last row whose address shows text and the last row with any content. For
    // two data rows with formulas down to row 500 these are 3 and 500; with formulas alone the
    // heading in row 1 is the last text.
    const Case cases[] = {
        {"formulas filled below the data", formulaList(2, 500), {3, 500}},
        {"formulas only", formulaList(0, 20), {1, 20}},
        {"an address after the formulas", textBelow, {501, 501}},
    };
    CalcHost& host = sharedHost();
    int n = 0;
    for (const Case& c : cases) {
        const auto path = scratchFolder() / ("formulas-" + std::to_string(++n) + ".fods");
        writeFlatWorkbook(path, {c.sheet});
        openCopy(host, path);
        for (bool bulk : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bulk ? ", in bulk" : ", direct"));
            std::optional<BulkScope> scope;
            if (bulk) scope.emplace(host);
            const EndRowScan scan = scanEndRow(host);
            EXPECT_EQ(scan.row, c.expected.row);
            EXPECT_EQ(scan.lastContentRow, c.expected.lastContentRow);
        }
        host.closeWorkbook();
    }
}

TEST(CalcHost, WorkbooksThatCannotBeFilledSayWhyInTheirOwnWords) {
    const auto folder = scratchFolder() / "unreadable";
    std::filesystem::create_directories(folder);
    {
        std::ifstream in(MAILORA_TEMPLATE, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // Half of the template's bytes: the file begins like a real workbook and then breaks off.
        std::ofstream(folder / "cut.xlsx", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    std::ofstream(folder / "text.xlsx") << "이름,주소\n";
    std::ofstream(folder / "noise.xls", std::ios::binary) << std::string(4096, '\x5a');
    {
        auto workbook = inspect(templateCopy());
        css::beans::PropertyValue filter, password;
        filter.Name = "FilterName";
        filter.Value <<= rtl::OUString("calc8");
        password.Name = "Password";
        password.Value <<= rtl::OUString("secret");
        // storeToURL writes a copy and leaves the open workbook at its own place; the password
        // property makes that copy encrypted. The Sequence copies both properties before the
        // temporary vector goes away.
        css::uno::Reference<css::frame::XStorable>(workbook->uno(), css::uno::UNO_QUERY_THROW)
            ->storeToURL(calc::fileUrl(folder / "secret.ods"),
                         css::uno::Sequence<css::beans::PropertyValue>(
                             std::vector<css::beans::PropertyValue>{filter, password}.data(), 2));
    }
    struct Case {
        const char* file;
        WorkbookProblem problem;
    };
    const Case cases[] = {
        {"cut.xlsx", WorkbookProblem::damaged},
        {"text.xlsx", WorkbookProblem::damaged},
        {"noise.xls", WorkbookProblem::damaged},
        {"secret.ods", WorkbookProblem::passwordProtected},
    };
    CalcHost& host = sharedHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // WorkbookFailure is caught first, so a plain Failure in the second handler means the open
        // failed without saying which problem the file has.
        try {
            host.openWorkbook(folder / c.file);
            ADD_FAILURE() << "opened";
            // If a bad file does open, it is closed so that the remaining cases still start
            // without a workbook.
            host.closeWorkbook();
        } catch (const WorkbookFailure& f) {
            EXPECT_EQ(f.problem(), c.problem) << f.description();
            EXPECT_EQ(f.code(), failure::hostCallFailed);
            // LibreOffice's own messages can name its source files, which must not get into the
            // text shown to a user.
            EXPECT_EQ(f.description().find(".cxx"), std::string::npos) << f.description();
        } catch (const Failure& f) {
            ADD_FAILURE() << "without its kind: " << f.description();
        }
    }
    EXPECT_FALSE(host.hasActiveWorkbook());

    // The last true protects the sheet. The plain copy opened afterwards shows that the answer
    // follows the active workbook and is not kept from the one before.
    writeFlatWorkbook(folder / "protected.fods",
                      {{"원본", {textRow({"성명", "직함", "우편번호", "주소"})}, true}});
    openCopy(host, folder / "protected.fods");
    EXPECT_TRUE(host.worksheetProtected());
    host.closeWorkbook();
    openCopy(host, templateCopy());
    EXPECT_FALSE(host.worksheetProtected());
    host.closeWorkbook();
}

}  // namespace
}  // namespace mailora::testing
