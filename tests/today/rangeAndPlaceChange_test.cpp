// Numbers with no building take the range files' answer (fixtures built from the layout sheet);
// older place names are read into the file's names.
#include "tests/today/todayFixture.h"
#include "today/storeImport.h"
#include "today/todayStore.h"

namespace mailora::today {
namespace {

using testing::building;
using testing::buildingHeading;
using testing::lotRange;
using testing::roadRange;
using testing::roadRangeHeading;
using testing::ScratchFolder;

// One import feeds the store from both range files, packed in a zip, and from the building file of
// the 2023 sample, so building rows and ranges compete for the same queries.
class Ranges : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // Each row gives code, road, first and last number, and kind: 1 is the odd side, 2 the
        // even side, 3 both sides. A final 1 marks the underground road. The 겹친길 rows overlap from
        // 5 to 10 under different codes, which leaves 7 undecided.
        const std::string roads =
            std::string(roadRangeHeading) + roadRange("06000", "범위로", 1, 99, 1) +
            roadRange("06002", "범위로", 2, 98, 2) + roadRange("06010", "범위로", 1, 200, 3) +
            roadRange("06020", "범위로", 150, 150, 0) + roadRange("06030", "범위로", 1, 50, 3, 1) +
            roadRange("06040", "겹친길", 1, 10, 3) + roadRange("06041", "겹친길", 5, 20, 3);
        // The lot file without a heading: by the layout alone.
        const std::string lots = lotRange("12401", "가평읍", "읍내리", 0, 1, 500) +
                                 lotRange("12402", "가평읍", "읍내리", 1, 1, 100) +
                                 lotRange("12403", "가평읍", "대곡리", 0, 1, 300);
        importIntoStore(data(), {zip("areacd_rangeaddr_DB.zip", {{"20231205_도로명범위.txt", roads},
                                                                 {"20231205_지번범위.txt", lots}}),
                                 testing::sample2023()});
        store_ = TodayStore::open(data());
    }
    // The column text takes three forms in these tests: a code, "N" for an address of several
    // codes, and empty for none. The sub-number is fixed at 0.
    std::string road(const char16_t* name, int main, bool under = false) {
        return store_->road({u"서울", u"강남구", u"", name, under, main, 0}).column();
    }
    std::string lot(const char16_t* town, const char16_t* village, bool san, int main) {
        return store_->lot({u"경기", u"가평군", town, village, san, main, 0}).column();
    }
    std::unique_ptr<TodayStore> store_;
};

TEST_F(Ranges, TakesTheNumbersOwnSideThenBothSides) {
    EXPECT_EQ(road(u"범위로", 7), "06000");
    EXPECT_EQ(road(u"범위로", 8), "06002");
    EXPECT_EQ(road(u"범위로", 120), "06010");  // past the sides' ranges: both sides
    EXPECT_EQ(road(u"범위로", 150), "06020");  // that one address before both sides
    EXPECT_EQ(road(u"범위로", 201), "");
    // 7 also lies in the odd and the both-sides ranges above ground, so the underground flag alone
    // leads to 06030.
    EXPECT_EQ(road(u"범위로", 7, true), "06030");
    EXPECT_EQ(road(u"겹친길", 3), "06040");
    EXPECT_EQ(road(u"겹친길", 7), "N");  // two ranges, two codes: never a guess
    // A building row answers before any range.
    EXPECT_EQ(road(u"개포로17길", 9), "");
    // The building is 9-3, while the check before asks for 9-0: the sub-number is part of the
    // address, and a neighbour's code is not lent to it.
    EXPECT_EQ(store_->road({u"서울", u"강남구", u"", u"개포로17길", false, 9, 3}).codeText(),
              "06303");
}

TEST_F(Ranges, ReadsLotRangesByTownVillageAndMountain) {
    EXPECT_EQ(lot(u"가평읍", u"읍내리", false, 250), "12401");
    // 50 lies in the plain range 1 to 500 as well; the mountain flag alone keeps 12401 from
    // answering.
    EXPECT_EQ(lot(u"가평읍", u"읍내리", true, 50), "12402");
    EXPECT_EQ(lot(u"가평읍", u"대곡리", false, 300), "12403");
    EXPECT_EQ(lot(u"가평읍", u"대곡리", false, 301), "");
    EXPECT_EQ(store_->line(u"경기도 가평군 가평읍 읍내리 산 50").codeText(), "12402");
}

TEST_F(Ranges, ARangeFileReplacesOnlyItsOwnKind) {
    // The store is let go before the import writes into the same data folder, and opened anew
    // afterwards to read the result.
    store_.reset();
    // Had the old road ranges stayed, 7 would still find 06000, since a number's own side goes
    // before both sides. The answer 06099 therefore shows that they are gone.
    const std::string roads = roadRange("06099", "범위로", 1, 999, 3);
    importIntoStore(data(), {write("20240101_도로명범위.txt", roads)});
    store_ = TodayStore::open(data());
    EXPECT_EQ(road(u"범위로", 7), "06099");
    // The second import brought neither lot ranges nor buildings, so these two answers must come
    // from what the first one stored.
    EXPECT_EQ(lot(u"가평읍", u"읍내리", false, 250), "12401");
    EXPECT_EQ(store_->road({u"서울", u"강남구", u"", u"개포로17길", false, 9, 3}).codeText(),
              "06303");
}

class PlaceChanges : public ScratchFolder {};

TEST_F(PlaceChanges, ReadsOlderNamesIntoTheFilesNames) {
    // The rows carry only the newer names, so a query by an older name finds its code only if the
    // store reads it as the newer one.
    importIntoStore(
        data(), {write("20231205_인천광역시.txt",
                       std::string(buildingHeading) + building("22101", "인천광역시", "미추홀구",
                                                               "인하로", 100, "용현동", 253)),
                 write("20231205_강원특별자치도.txt",
                       std::string(buildingHeading) + building("24341", "강원특별자치도", "춘천시",
                                                               "중앙로", 1, "봉의동", 15)),
                 write("20240105_경기도.txt",
                       std::string(buildingHeading) + building("14545", "경기도", "부천시 원미구",
                                                               "길주로", 210, "중동", 1141))});
    auto store = TodayStore::open(data());
    EXPECT_EQ(store->road({u"인천광역시", u"남구", u"", u"인하로", false, 100, 0}).codeText(),
              "22101");
    EXPECT_EQ(store->lot({u"인천", u"남구", u"용현동", u"", false, 253, 0}).codeText(), "22101");
    EXPECT_EQ(store->road({u"강원도", u"춘천시", u"", u"중앙로", false, 1, 0}).codeText(), "24341");
    // 부천시 without its district (2016-2023), and 부천시 원미구 as written before 2016.
    EXPECT_EQ(store->lot({u"경기도", u"부천시", u"중동", u"", false, 1141, 0}).codeText(), "14545");
    EXPECT_EQ(store->road({u"경기", u"부천시 원미구", u"", u"길주로", false, 210, 0}).codeText(),
              "14545");
    EXPECT_EQ(store->line(u"인천 남구 인하로 100").codeText(), "22101");
}

}  // namespace
}  // namespace mailora::today
