/*
 * Tests the pieces the Calc host is built from by calling each one directly: colour conversion,
 * lock files, the choice of save filter and CSV options, and the starting and ending of child
 * processes. The lock tests write small lock files into a scratch folder and check whether they
 * are still there after the call. One of them also needs the shared office to be running, since
 * its profile has to count as in use. The process tests start /bin/sh and read what it left in a
 * temporary file; the last one also forks the test itself and reads /proc, so it depends on Linux.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/statusMarks.h"
#include "sheet/calc/calcWorkbook.h"
#include "sheet/calc/lockFile.h"
#include "sheet/calc/officeProcess.h"
#include "sheet/calc/palette.h"
#include "sheet/calc/unoText.h"
#include "tests/sheet/calcOffice.h"

namespace mailora::testing {
using namespace mailora::calc;
namespace {

TEST(Palette, MapsIndexesToColoursAndColoursToTheNearestIndex) {
    EXPECT_EQ(paletteColour(6), 0xFFFF00u);
    EXPECT_EQ(paletteColour(8), 0x00FFFFu);
    EXPECT_EQ(paletteColour(15), 0xC0C0C0u);
    EXPECT_EQ(paletteColour(0), std::nullopt);
    EXPECT_EQ(paletteColour(57), std::nullopt);
    EXPECT_EQ(paletteColour(noFillIndex), std::nullopt);
    for (int i = 1; i <= 56; ++i) {
        // Several indexes may share one colour, so the round trip compares colours, not indexes.
        // Together with the check that the result is at most i, it pins the answer to the lowest
        // index holding that colour.
        const int back = nearestColorIndex(*paletteColour(i));
        EXPECT_EQ(paletteColour(back), paletteColour(i));
        EXPECT_LE(back, i);
    }
    EXPECT_EQ(nearestColorIndex(0xFEFE01), 6);
    EXPECT_EQ(nearestColorIndex(0xBBBBBB), 15);
    EXPECT_EQ(nearestColorIndex(0x010101), 1);
}

TEST(LockFile, ReadsTheFieldsLibreOfficeWrites) {
    auto owner = parseLockFile(",root,vm,18.12.2026 12:30,file:///tmp/profile-a;");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->systemUser, "root");
    EXPECT_EQ(owner->host, "vm");
    EXPECT_EQ(owner->profileUrl, "file:///tmp/profile-a");
    // The literal holds one backslash before the first comma, so that comma belongs to the name
    // and does not split the field.
    owner = parseLockFile("Kim\\, Minsu,kim,pc,01.01.2026 09:00,file:///home/kim/x;");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->userName, "Kim, Minsu");
    EXPECT_EQ(parseLockFile(""), std::nullopt);
    // Three fields are too few. The next line has all five but lacks the closing semicolon, and is
    // refused as well.
    EXPECT_EQ(parseLockFile("a,b,c;"), std::nullopt);
    EXPECT_EQ(parseLockFile("a,b,c,d,e"), std::nullopt);
    EXPECT_EQ(lockFileOf("/tmp/x/Mailora.nxl"), "/tmp/x/.~lock.Mailora.nxl#");
}

TEST(LockFile, RemovesOnlyALockOfTheGivenProfile) {
    const auto folder = scratchFolder() / "locks";
    std::filesystem::create_directories(folder);
    const auto document = folder / "Mailora.nxl";
    const std::string host = hostName();
    // The stream is a temporary that truncates, writes and closes within the statement, so each
    // call replaces the lock before the next check reads it.
    auto write = [&](const std::string& who, const std::string& profile) {
        std::ofstream(lockFileOf(document)) << ",u," << who << ",t," << profile << ";";
    };
    write(host, "file:///tmp/other");
    EXPECT_FALSE(removeOwnStaleLock(document, "file:///tmp/mine"));
    write("another-machine", "file:///tmp/mine");
    EXPECT_FALSE(removeOwnStaleLock(document, "file:///tmp/mine"));
    EXPECT_TRUE(std::filesystem::exists(lockFileOf(document)));
    // Host and profile both match now. The slash at the end of the recorded profile must not count
    // as a difference.
    write(host, "file:///tmp/mine/");
    EXPECT_TRUE(removeOwnStaleLock(document, "file:///tmp/mine"));
    EXPECT_FALSE(std::filesystem::exists(lockFileOf(document)));
    // With no lock file left there is nothing to remove, which gives false and not a failure.
    EXPECT_FALSE(removeOwnStaleLock(document, "file:///tmp/mine"));
}

TEST(LockFile, ALockOfThisMachineIsStaleOnceNoProcessRunsOnItsProfile) {
    const auto folder = scratchFolder() / "stale-locks";
    std::filesystem::create_directories(folder);
    const auto document = folder / "list.xlsx";
    auto write = [&](const std::string& who, const std::string& profile) {
        std::ofstream(lockFileOf(document)) << ",u," << who << ",t," << profile << ";";
    };
    // The test's own office runs on its profile, a lock of another machine is never judged.
    const std::string running = utf8(fileUrl(sharedHost().profileDirectory()));
    // This lock is from this machine and its profile is in use, so it stays, although the profile
    // passed in is another one.
    write(hostName(), running + "/");
    EXPECT_FALSE(removeStaleLock(document, "file:///tmp/mine"));
    write("another-machine", "file:///tmp/mailora-office-gone");
    EXPECT_FALSE(removeStaleLock(document, "file:///tmp/mine"));
    EXPECT_TRUE(std::filesystem::exists(lockFileOf(document)));
    // The recorded profile is neither the one passed in nor one in use. That is enough here, while
    // removeOwnStaleLock would keep such a lock.
    write(hostName(), "file:///tmp/mailora-office-gone");
    EXPECT_TRUE(removeStaleLock(document, "file:///tmp/mine"));
    EXPECT_FALSE(std::filesystem::exists(lockFileOf(document)));
}

TEST(SaveFilter, FollowsTheExtension) {
    EXPECT_EQ(saveFilterFor("a/Mailora.nxl"), "Calc MS Excel 2007 XML");
    EXPECT_EQ(saveFilterFor("b.XLSX"), "Calc MS Excel 2007 XML");
    EXPECT_EQ(saveFilterFor("c.ods"), "calc8");
    EXPECT_EQ(saveFilterFor("d.xls"), "MS Excel 97");
    EXPECT_EQ(saveFilterFor("e.csv"), "Text - txt - csv (StarCalc)");
    // An unknown extension and a missing one both give an empty filter name.
    EXPECT_EQ(saveFilterFor("f.txt"), "");
    EXPECT_EQ(saveFilterFor("noextension"), "");
}

// A CSV list is read with every column as text in its own encoding and separator, and written
// back in them.
TEST(SaveFilter, CsvOptionsKeepTheListsEncodingAndSeparator) {
    // The list starts with character codes, 59 for the semicolon and 34 for the double quote. Each
    // column then adds a pair of its number and 2, so three columns give 1/2/2/2/3/2.
    EXPECT_EQ(csvImportOptions({CsvEncoding::cp949, ';', 3}),
              "59,34,62,1,1/2/2/2/3/2,1042,false,false");
    EXPECT_EQ(csvImportOptions({CsvEncoding::utf8WithBom, '\t', 1}),
              "9,34,76,1,1/2,1042,false,false");
    // On export the part for the columns stays empty, so the column count of 9 leaves no trace.
    EXPECT_EQ(csvExportOptions({CsvEncoding::utf8, ',', 9}), "44,34,76,1,,1042,false,true,true");
}

// A file that does not exist reads as empty text, which the polling loops below rely on.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The office is given the program's environment with its settings, never the account's password.
TEST(OfficeProcess, TheAccountsPasswordIsNotPassedOn) {
    const std::filesystem::path seen =
        std::filesystem::temp_directory_path() / ("office-env-" + std::to_string(::getpid()));
    ::setenv("MAILORA_PASSWORD", "secret-word", 1);
    {
        OfficeProcess process("/bin/sh", {"-c", "env > '" + seen.string() + "'"}, "marker",
                              {"LC_MESSAGES=C"});
        // The file is complete only once the shell has ended, so it is read after this wait.
        ASSERT_TRUE(process.waitForEnd(std::chrono::seconds(10)));
    }
    ::unsetenv("MAILORA_PASSWORD");
    const std::string environment = fileText(seen);
    std::filesystem::remove(seen);
    EXPECT_NE(environment.find("LC_MESSAGES=C"), std::string::npos) << environment;
    // The search is for the value, so it would be found under another variable name too.
    EXPECT_EQ(environment.find("secret-word"), std::string::npos) << environment;
}

// A process that ends with its starter is killed, with what it started, when the starter is
// killed (SIGKILL leaves no chance to clean up); a detached one lives on.
TEST(OfficeProcess, OneThatEndsWithUsDiesWhenItsStarterIsKilled) {
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached);
        const std::filesystem::path pidFile =
            std::filesystem::temp_directory_path() / ("office-guard-" + std::to_string(::getpid()));
        // A pid left by an earlier pass would otherwise be taken for the new grandchild.
        std::filesystem::remove(pidFile);
        const pid_t starter = ::fork();
        ASSERT_GE(starter, 0);
        // The forked copy must not return into the test framework, so it waits here until it is
        // killed.
        if (starter == 0) {
            // The launcher starts a child of its own, as the office's launcher does.
            OfficeProcess process("/bin/sh",
                                  {"-c", "sleep 60 & echo $! > '" + pidFile.string() + "'; wait"},
                                  "marker", {}, {}, true);
            if (detached) process.detach();
            ::pause();
            ::_exit(0);
        }
        pid_t grandchild = 0;
        // Waits up to 5 seconds (500 times 10 ms). A missing or still empty file gives 0, which
        // keeps the loop going.
        for (int i = 0; i < 500 && grandchild == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            grandchild = static_cast<pid_t>(std::atoi(fileText(pidFile).c_str()));
        }
        // The pid is passed to kill below, where 0 would mean the test's own process group.
        ASSERT_GT(grandchild, 1);
        ASSERT_EQ(::kill(starter, SIGKILL), 0);
        ASSERT_EQ(::waitpid(starter, nullptr, 0), starter);
        bool alive = true;
        for (int i = 0; i < 300 && alive; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string stat = fileText("/proc/" + std::to_string(grandchild) + "/stat");
            // An empty stat means the process is gone. State Z after the name in parentheses is a
            // zombie, which counts as dead too.
            alive = !stat.empty() && stat.find(") Z") == std::string::npos;
        }
        EXPECT_EQ(alive, detached);
        // The grandchild is the test's own (its pid file names it): ended here either way.
        if (alive) ::kill(grandchild, SIGKILL);
        std::filesystem::remove(pidFile);
    }
}

}  // namespace
}  // namespace mailora::testing
