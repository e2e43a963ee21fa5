// Today's candidates of an address the store did not decide, on a store of the real sample and
// range fixtures: the codes of the road or the town the line names, the number's own first.
#include <set>

#include "base/encoding.h"
#include "tests/today/todayFixture.h"
#include "today/storeImport.h"
#include "today/todayCandidates.h"
#include "today/todayStore.h"

namespace mailora::today {
namespace {

using testing::lotRange;
using testing::roadRange;
using testing::roadRangeHeading;
using testing::ScratchFolder;

// Candidates are tried on real building rows and on a few made ranges in one store. The ranges
// differ from those of the range tests: here the both-sides range starts at 101, so it does not
// overlap the odd and even ones.
class TodayCandidates : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        const std::string roads =
            std::string(roadRangeHeading) + roadRange("06000", "범위로", 1, 99, 1) +
            roadRange("06002", "범위로", 2, 98, 2) + roadRange("06010", "범위로", 101, 200, 3);
        const std::string lots = lotRange("12401", "가평읍", "읍내리", 0, 1, 500) +
                                 lotRange("12403", "가평읍", "대곡리", 0, 1, 300);
        importIntoStore(data(), {zip("areacd_rangeaddr_DB.zip", {{"20231205_도로명범위.txt", roads},
                                                                 {"20231205_지번범위.txt", lots}}),
                                 testing::sample2023()});
        store_ = TodayStore::open(data());
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use the store without checking it.
        ASSERT_TRUE(store_);
    }

    std::vector<TodayCandidate> find(const std::string& line, int limit = 10) {
        return todayCandidates(*store_, utf8ToUtf16(line), limit);
    }
    // A set drops order and repeats; tests of the order look at the list itself.
    static std::set<std::string> codes(const std::vector<TodayCandidate>& found) {
        std::set<std::string> out;
        for (const auto& c : found) out.insert(utf16ToUtf8(c.postcode));
        return out;
    }
    // The codes the sample gives the buildings of a road (field 9) or a dong (field 18).
    static std::set<std::string> sampleCodes(std::size_t field, const std::string& name) {
        // The field is an index from 0, so the ninth field is passed as 8 and the eighteenth as
        // 17.
        std::set<std::string> out;
        for (const auto& row : testing::buildingRows(testing::sample2023(), false))
            if (row[field] == name) out.insert(row[0]);
        return out;
    }

    std::unique_ptr<TodayStore> store_;
};

TEST_F(TodayCandidates, EveryBuildingsCodeIsAmongItsRoadsAndItsTownsCandidatesHoldingItsNumber) {
    const auto rows = testing::buildingRows(testing::sample2023(), false);
    int checked = 0;
    // Every 37th of the 4999 rows gives 136 rows and, with two lines each, at most 272 checks. The
    // bound of 250 at the end therefore lets no more than 21 lines be passed over as ambiguous.
    for (std::size_t i = 0; i < rows.size(); i += 37) {
        const auto& r = rows[i];
        const std::string number = r[11] + (r[12] == "0" ? "" : "-" + r[12]);
        const std::string lot = r[21] + (r[23] == "0" ? "" : "-" + r[23]);
        // Each row is written twice, by road with the short province and by lot with the full one.
        // 지하 and 산 go before the number where the row's flags say so, and a sub-number of 0 is
        // left out.
        for (const std::string& line :
             {"서울 " + r[3] + " " + r[8] + (r[10] == "1" ? " 지하 " : " ") + number,
              "서울특별시 " + r[3] + " " + r[17] + (r[20] == "1" ? " 산 " : " ") + lot}) {
            if (store_->line(utf8ToUtf16(line)).status == TodayStatus::ambiguous) continue;
            bool held = false;
            for (const auto& c : find(line)) {
                EXPECT_TRUE(c.place.ends_with(u" (5자리)")) << utf16ToUtf8(c.place);
                // Both must be true of the same candidate: the right code listed without holding
                // the number does not count.
                if (c.holdsNumber && utf16ToUtf8(c.postcode) == r[0]) held = true;
            }
            EXPECT_TRUE(held) << line << " " << r[0];
            ++checked;
        }
    }
    EXPECT_GT(checked, 250);
}

TEST_F(TodayCandidates, ARoadOrTownWithoutTheNumberListsAllItsCodes) {
    const std::set<std::string> road = sampleCodes(8, "논현로8길");
    ASSERT_EQ(road.size(), 3u);
    // The number may be unknown or absent, a dong may follow in brackets, and the 3 of 3층 must not
    // be read as a building number. In each case the whole road's codes are wanted, with none
    // marked as holding the number.
    for (const char* line : {"서울 강남구 논현로8길 9999", "서울특별시 강남구 논현로8길",
                             "강남구 논현로8길 (개포동)", "서울 강남구 논현로8길, 3층"}) {
        const auto found = find(line);
        EXPECT_EQ(codes(found), road) << line;
        for (const auto& c : found) {
            EXPECT_FALSE(c.holdsNumber) << line;
            EXPECT_TRUE(c.place.starts_with(u"서울특별시 강남구 논현로8길 "))
                << utf16ToUtf8(c.place);
        }
    }
    // The limit is raised to 100 because the default of 10 could cut the list before it is
    // compared with all codes of the dong.
    const auto town = find("서울 강남구 개포동 99999", 100);
    EXPECT_EQ(codes(town), sampleCodes(17, "개포동"));
    // The limit holds: the dong has more codes than three.
    EXPECT_EQ(find("서울 강남구 개포동", 3).size(), 3u);
}

TEST_F(TodayCandidates, TheNumbersOwnCodeComesFirstWithItsSpanAndSide) {
    // 논현로8길 24 is 06314 in the sample.
    const auto found = find("서울 강남구 논현로8길 24");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(utf16ToUtf8(found[0].postcode), "06314");
    EXPECT_TRUE(found[0].holdsNumber);
    // The words name the parts of the address that agreed, here down to the building number; for a
    // lot below they end in 번지.
    EXPECT_EQ(utf16ToUtf8(found[0].agreed), "시도 시군구 도로명 건물번호");

    // Ranges: the side of the number, then the others; the words of the range's kind.
    const auto ranges = find("서울 강남구 범위로 7");
    // 7 lies only in 1 to 99 on the odd side. The other two ranges of the road still follow, as
    // candidates that do not hold the number.
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(utf16ToUtf8(ranges[0].postcode), "06000");
    EXPECT_EQ(utf16ToUtf8(ranges[0].place), "서울특별시 강남구 범위로 1∼99 홀수 (5자리)");
    EXPECT_FALSE(ranges[1].holdsNumber);
    // 150 is even, but the even range ends at 98, so the range 101 to 200 comes first. It covers
    // both sides, and its text therefore names no side.
    EXPECT_EQ(utf16ToUtf8(find("서울 강남구 범위로 150")[0].place),
              "서울특별시 강남구 범위로 101∼200 (5자리)");

    const auto lots = find("경기도 가평군 가평읍 대곡리 12");
    ASSERT_EQ(lots.size(), 1u);  // the village named: its own range only
    EXPECT_EQ(utf16ToUtf8(lots[0].place), "경기도 가평군 가평읍 대곡리 1∼300 (5자리)");
    EXPECT_EQ(utf16ToUtf8(lots[0].agreed), "시도 시군구 읍면동 번지");
    // With no village named, the ranges of both villages of the town are listed.
    EXPECT_EQ(codes(find("경기 가평군 가평읍")), (std::set<std::string>{"12401", "12403"}));
}

TEST_F(TodayCandidates, APlaceTheStoreDoesNotHoldHasNone) {
    // The lines fail at different depths: an unknown road in a known district, places outside the
    // store, an empty line, and words that are no address.
    for (const char* line : {"서울 강남구 없는로 5", "부산 해운대구 해운대로 10",
                             "서울 종로구 청운동 1", "", "아무 말"})
        EXPECT_TRUE(find(line).empty()) << line;
}

}  // namespace
}  // namespace mailora::today
