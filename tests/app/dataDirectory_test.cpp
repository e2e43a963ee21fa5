/*
 * Checks the order in which settleDataDirectory picks a folder: the environment variable, then the
 * path held in the registry, then a folder under the user's own. One test walks down and up that
 * order by changing the process environment and the registry between calls, so its steps build on
 * each other.
 */
#include "app/dataDirectory.h"

#include <gtest/gtest.h>

#include "store/registry.h"
#include "tests/app/appFixture.h"

namespace mailora::testing {
namespace {

class DataDirectoryTest : public AppTest {};

TEST_F(DataDirectoryTest, TheEnvironmentThenAppPathsThenTheUsersFolder) {
    qputenv("MAILORA_DATA_DIR", "/srv/book/");
    EXPECT_EQ(settleDataDirectory(), QStringLiteral("/srv/book"));

    // The variable would win over the registry value written below, so it has to go first.
    qunsetenv("MAILORA_DATA_DIR");
    EXPECT_EQ(settleDataDirectory(), userDir() + QStringLiteral("/Addrix"));

    const QString key = QString::fromLatin1(appPathsKey);
    regWriteValue(RegRoot::localMachine, key, QStringLiteral("Path"),
                  QStringLiteral("/opt/addrix/"));
    EXPECT_EQ(appPathsLookup(), QStringLiteral("/opt/addrix/"));
    // The lookup hands back the stored text with its final slash; settling the folder drops it.
    EXPECT_EQ(settleDataDirectory(), QStringLiteral("/opt/addrix"));

    // A value that is not text counts as none.
    regWriteValue(RegRoot::localMachine, key, QStringLiteral("Path"), QStringLiteral("12"));
    EXPECT_EQ(appPathsLookup(), QString());
    EXPECT_EQ(settleDataDirectory(), userDir() + QStringLiteral("/Addrix"));
}

}  // namespace
}  // namespace mailora::testing
