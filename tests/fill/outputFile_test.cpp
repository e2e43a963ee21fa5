// The output file's save on plain files: links, attributes and what a failed save leaves.

#include "tools/fill/outputFile.h"
#include "base/temporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace mailora::testing {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
        fs::remove_all(folder_, ec);
    }

    static void saveText(const fs::path& target, const std::string& text) {
        replaceAfterSave(target, [&](const fs::path& temporary) {
            // As the office saves: a file of its own mode, not the one it replaces.
            std::ofstream(temporary) << text;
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
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 1234, 4321), 0);
    }
    fs::create_symlink("data/list.xlsx", link);

    saveText(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    EXPECT_EQ(namesIn(folder_ / "data"), std::set<std::string>{"list.xlsx"});
}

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
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"copy.xlsx", "list.xlsx"}));
}

TEST_F(OutputFile, AFailedSaveLeavesTheTargetAndNothingOfTheOfficesFiles) {
    const fs::path target = folder_ / "list.xlsx";
    std::ofstream(target) << "old";
    std::ofstream(folder_ / "lu1old.tmp") << "someone else's";
    EXPECT_THROW(
        replaceAfterSave(target,
                         [&](const fs::path& temporary) {
                             std::ofstream(temporary) << "half";
                             std::ofstream(temporary.parent_path() /
                                           (".~lock." + temporary.filename().string() + "#"))
                                 << "lock";
                             std::ofstream(folder_ / "lu12ab.tmp") << "part";
                             throw std::runtime_error("disk full");
                         }),
        std::runtime_error);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"list.xlsx", "lu1old.tmp"}));
}

TEST_F(OutputFile, AFolderThatCannotBeWrittenIsFoundBeforeTheSave) {
    EXPECT_EQ(unwritableFolder(folder_ / "list.xlsx"), std::nullopt);
    EXPECT_TRUE(namesIn(folder_).empty());
    const auto problem = unwritableFolder("/proc/list.xlsx");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->rfind("cannot write in /proc: ", 0), 0u) << *problem;
    fs::create_symlink("/proc/list.xlsx", folder_ / "link.xlsx");
    EXPECT_TRUE(unwritableFolder(folder_ / "link.xlsx"));
}

}  // namespace
}  // namespace mailora::testing
