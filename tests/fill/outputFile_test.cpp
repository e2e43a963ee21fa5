// The output file's save on plain files: links, attributes and what a failed save leaves.

#include "tools/fill/outputFile.h"
#include "base/temporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace mailora::testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the bytes are compared as they lie on disk. A file that cannot be opened
// gives an empty string, so a missing file shows up as a mismatch with the expected text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level only, dot files included, so a leftover temporary or lock file breaks an exact
// comparison. The set makes the result independent of the order in which the folder is read.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class OutputFile : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = makeTemporaryFolder("mailora-output"); }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code keeps a failed cleanup from throwing out of the
        // teardown. Symbolic links are removed themselves, not followed, so what they point to
        // outside the folder stays.
        fs::remove_all(folder_, ec);
    }

    static void saveText(const fs::path& target, const std::string& text) {
        replaceAfterSave(target, [&](const fs::path& temporary) {
            // As the office saves: a file of its own mode, not the one it replaces.
            std::ofstream(temporary) << text;
            // The stream above is a temporary object, closed at the end of its statement, so the
            // text is written by now. 0644 differs from the 0640 and 0600 the tests set on their
            // targets, so a mode check cannot pass by the temporary's own mode.
            fs::permissions(temporary, fs::perms(0644));
        });
    }

    fs::path folder_;
};

TEST_F(OutputFile, ASaveThroughASymbolicLinkWritesTheFileItNamesWithItsModeOwnerAndGroup) {
    fs::create_directory(folder_ / "data");
    const fs::path file = folder_ / "data" / "list.xlsx";
    const fs::path link = folder_ / "list.xlsx";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Only root may give a file to another user, so the owner and group are checked only then; the
    // rest of the test runs for everyone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 1234, 4321), 0);
    }
    // A relative link is resolved from the folder that holds it, not from the working directory of
    // the process.
    fs::create_symlink("data/list.xlsx", link);

    saveText(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that stat also puts in st_mode and keeps the permission,
    // setuid, setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    EXPECT_EQ(namesIn(folder_ / "data"), std::set<std::string>{"list.xlsx"});
}

// Renaming a new file over list.xlsx would give that name a new inode: copy.xlsx would still read
// "old" and the link count would fall from 2 to 1.
TEST_F(OutputFile, AFileWithOtherHardLinksIsWrittenSoThatEveryLinkReadsTheNewContent) {
    const fs::path file = folder_ / "list.xlsx";
    std::ofstream(file) << "old";
    fs::create_hard_link(file, folder_ / "copy.xlsx");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);

    saveText(file, "new");
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(readFile(folder_ / "copy.xlsx"), "new");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"copy.xlsx", "list.xlsx"}));
}

TEST_F(OutputFile, AFailedSaveLeavesTheTargetAndNothingOfTheOfficesFiles) {
    const fs::path target = folder_ / "list.xlsx";
    std::ofstream(target) << "old";
    // Named like the office's own temporary files but there before the save, so cleaning up by
    // name pattern alone would wrongly remove it.
    std::ofstream(folder_ / "lu1old.tmp") << "someone else's";
    EXPECT_THROW(
        replaceAfterSave(target,
                         [&](const fs::path& temporary) {
                             std::ofstream(temporary) << "half";
                             std::ofstream(temporary.parent_path() /
                                           (".~lock." + temporary.filename().string() + "#"))
                                 << "lock";
                             // With the half-written temporary and its lock file, this makes three
                             // leftovers in the temporary's folder when the exception is thrown.
                             std::ofstream(temporary.parent_path() / "lu12ab.tmp") << "part";
                             throw std::runtime_error("disk full");
                         }),
        std::runtime_error);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"list.xlsx", "lu1old.tmp"}));
}

TEST_F(OutputFile, AFolderThatCannotBeWrittenIsFoundBeforeTheSave) {
    EXPECT_EQ(unwritableFolder(folder_ / "list.xlsx"), std::nullopt);
    // The check itself must leave nothing behind in a folder it finds writable.
    EXPECT_TRUE(namesIn(folder_).empty());
    // Files cannot be created in /proc even by root, whereas root would pass over missing write
    // permission on an ordinary folder.
    const auto problem = unwritableFolder("/proc/list.xlsx");
    ASSERT_TRUE(problem);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the system's reason open.
    EXPECT_EQ(problem->rfind("cannot write in /proc: ", 0), 0u) << *problem;
    fs::create_symlink("/proc/list.xlsx", folder_ / "link.xlsx");
    // The link lies in a writable folder, so a problem is reported only if the check looks at the
    // folder the link leads to.
    EXPECT_TRUE(unwritableFolder(folder_ / "link.xlsx"));
}

// A folder such as /tmp: everyone may make files in it, only their owner may remove them.
class SharedFolder : public OutputFile {
  protected:
    void SetUp() override {
        OutputFile::SetUp();
        // Other users reach the shared folder through the test's own.
        ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
        shared_ = folder_ / "shared";
        fs::create_directory(shared_);
        // Set by chmod because the umask would cut the mode given at creation. The leading 1 is
        // the sticky bit.
        ASSERT_EQ(::chmod(shared_.c_str(), 01777), 0);
        victim_ = folder_ / "victim";
        std::ofstream(victim_) << "root's own";
    }

    // A symbolic link at link to the victim, owned by another user (lchown needs root).
    void plantLink(const fs::path& link) {
        fs::create_symlink(victim_, link);
        // lchown changes the link itself; chown would follow it and give the victim away.
        ASSERT_EQ(::lchown(link.c_str(), otherUser, otherUser), 0);
    }

    // Whether another user could put a link to the victim at path.
    bool otherUserCanPlant(const fs::path& path) {
        // The ids are dropped in a child, since the test needs root again afterwards. The group
        // goes first, because after setuid the process may no longer change it. _exit skips the
        // exit handlers and stream buffers copied from the parent.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0) ::_exit(2);
            ::_exit(::symlink(victim_.c_str(), path.c_str()) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The kernel works with plain numbers, so no account with this id has to exist.
    static constexpr uid_t otherUser = 4321;
    fs::path shared_, victim_;
};

TEST_F(SharedFolder, NoOtherUserCanPutALinkWhereTheOfficeWrites) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root";
    // The old predictable names, planted before the save.
    for (int n = 1; n <= 20; ++n)
        plantLink(shared_ / (".list.saving-" + std::to_string(::getpid()) + "-" +
                             std::to_string(n) + ".xlsx"));
    const fs::path target = shared_ / "list.xlsx";
    // Starts as true so that the test fails if the callback is never run.
    bool planted = true;
    replaceAfterSave(target, [&](const fs::path& temporary) {
        // The other user's try in the moment between the name's choice and the office's write.
        planted = otherUserCanPlant(temporary);
        std::ofstream(temporary) << "filled";
    });
    EXPECT_FALSE(planted) << "another user could put a link where the office writes";
    EXPECT_EQ(readFile(victim_), "root's own");
    EXPECT_EQ(readFile(target), "filled");
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST_F(SharedFolder, AnotherUsersLinkAsTheOutputIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root";
    const fs::path target = shared_ / "list.xlsx";
    plantLink(target);
    const auto problem = unwritableFolder(target);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("symbolic link of another user"), std::string::npos) << *problem;
    EXPECT_THROW(saveText(target, "filled"), fs::filesystem_error);
    EXPECT_EQ(readFile(victim_), "root's own");
    EXPECT_TRUE(fs::is_symlink(target));
    // The user's own link there is followed, as the kernel follows it.
    const fs::path own = shared_ / "own.xlsx";
    // Made by the running user, so it differs from the planted link only in its owner, which is
    // what decides whether it is followed.
    fs::create_symlink(victim_, own);
    EXPECT_EQ(unwritableFolder(own), std::nullopt);
    saveText(own, "filled");
    EXPECT_EQ(readFile(victim_), "filled");
}

TEST_F(OutputFile, ANewFileTakesTheModeItIsGiven) {
    const fs::path target = folder_ / "list.xlsx";
    // The stream alone would create the file with 0666 less the umask, for example 0644 with umask
    // 022, so 0600 shows that the argument is applied.
    replaceAfterSave(
        target, [&](const fs::path& temporary) { std::ofstream(temporary) << "new"; },
        fs::perms(0600));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"list.xlsx"});
}

}  // namespace
}  // namespace mailora::testing
