/*
 * Checks that a temporary folder gets a name of its own under the system's temporary directory, is
 * open to its owner alone and is deleted with its contents when the object goes out of scope, and
 * that a failed creation throws an error carrying the path it tried.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "base/temporaryFolder.h"

namespace mailora {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, IsTheUsersOwnAndGoesWithEverythingInIt) {
    // Declared outside the block, so that the path outlives the folder objects and can be looked
    // up after their destructors have run.
    fs::path kept;
    {
        const TemporaryFolder folder("mailora-base-test");
        const TemporaryFolder other("mailora-base-test");
        kept = folder.path();
        EXPECT_NE(folder.path(), other.path());
        EXPECT_EQ(folder.path().parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(folder.path().filename().string().starts_with("mailora-base-test-"));
        EXPECT_EQ(fs::status(folder.path()).permissions() & fs::perms::all, fs::perms::owner_all);
        fs::create_directories(folder / "inner");
        std::ofstream(folder / "inner" / "file.txt") << "x";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolder, AFolderThatCannotBeMadeSaysWhere) {
    const char* saved = std::getenv("TMPDIR");
    ::setenv("TMPDIR", "/proc", 1);
    try {
        makeTemporaryFolder("mailora-base-test");
        ADD_FAILURE() << "a folder was made in /proc";
    } catch (const fs::filesystem_error& e) {
        EXPECT_TRUE(e.path1().string().starts_with("/proc/mailora-base-test-")) << e.what();
    }
    if (saved)
        ::setenv("TMPDIR", saved, 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace mailora
