#include <gtest/gtest.h>

#include <fstream>

#include "engine/statusMarks.h"
#include "sheet/calc/calcWorkbook.h"
#include "sheet/calc/lockFile.h"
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
    owner = parseLockFile("Kim\\, Minsu,kim,pc,01.01.2026 09:00,file:///home/kim/x;");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->userName, "Kim, Minsu");
    EXPECT_EQ(parseLockFile(""), std::nullopt);
    EXPECT_EQ(parseLockFile("a,b,c;"), std::nullopt);
    EXPECT_EQ(parseLockFile("a,b,c,d,e"), std::nullopt);
    EXPECT_EQ(lockFileOf("/tmp/x/Mailora.nxl"), "/tmp/x/.~lock.Mailora.nxl#");
}

TEST(LockFile, RemovesOnlyALockOfTheGivenProfile) {
    const auto folder = scratchFolder() / "locks";
    std::filesystem::create_directories(folder);
    const auto document = folder / "Mailora.nxl";
    const std::string host = hostName();
    auto write = [&](const std::string& who, const std::string& profile) {
        std::ofstream(lockFileOf(document)) << ",u," << who << ",t," << profile << ";";
    };
    write(host, "file:///tmp/other");
    EXPECT_FALSE(removeOwnStaleLock(document, "file:///tmp/mine"));
    write("another-machine", "file:///tmp/mine");
    EXPECT_FALSE(removeOwnStaleLock(document, "file:///tmp/mine"));
    EXPECT_TRUE(std::filesystem::exists(lockFileOf(document)));
    write(host, "file:///tmp/mine/");
    EXPECT_TRUE(removeOwnStaleLock(document, "file:///tmp/mine"));
    EXPECT_FALSE(std::filesystem::exists(lockFileOf(document)));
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
    write(hostName(), running + "/");
    EXPECT_FALSE(removeStaleLock(document, "file:///tmp/mine"));
    write("another-machine", "file:///tmp/mailora-office-gone");
    EXPECT_FALSE(removeStaleLock(document, "file:///tmp/mine"));
    EXPECT_TRUE(std::filesystem::exists(lockFileOf(document)));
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
    EXPECT_EQ(saveFilterFor("f.txt"), "");
    EXPECT_EQ(saveFilterFor("noextension"), "");
}

// A CSV list is read with every column as text in its own encoding and separator, and written
// back in them.
TEST(SaveFilter, CsvOptionsKeepTheListsEncodingAndSeparator) {
    EXPECT_EQ(csvImportOptions({CsvEncoding::cp949, ';', 3}),
              "59,34,62,1,1/2/2/2/3/2,1042,false,false");
    EXPECT_EQ(csvImportOptions({CsvEncoding::utf8WithBom, '\t', 1}),
              "9,34,76,1,1/2,1042,false,false");
    EXPECT_EQ(csvExportOptions({CsvEncoding::utf8, ',', 9}), "44,34,76,1,,1042,false,true,true");
}

}  // namespace
}  // namespace mailora::testing
