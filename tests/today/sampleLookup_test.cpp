// Every building row of the real samples, found by its road-name and its lot address; keys the
// file gives two codes answer N.
#include <map>
#include <set>

#include "base/encoding.h"
#include "tests/today/todayFixture.h"
#include "today/storeImport.h"
#include "today/todayStore.h"

namespace mailora::today {
namespace {

using testing::ScratchFolder;

// An empty field counts as 0, as a missing sub-number does; std::stoi alone would throw on it.
int number(const std::string& s) {
    return s.empty() ? 0 : std::stoi(s);
}

// The path is a function, called in the test body, so listing the cases looks up no sample file.
// The row count is the number of building rows without the heading.
struct SampleCase {
    const char* name;
    std::string (*path)();
    bool cp949;
    std::size_t rows;
};

class SampleLookup : public ScratchFolder, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleLookup, FindsEveryBuildingByItsRoadAndItsLotAddress) {
    const SampleCase& c = GetParam();
    const auto summary = importIntoStore(data(), {c.path()});
    EXPECT_EQ(summary.buildings, static_cast<long>(c.rows));
    EXPECT_EQ(summary.rowsSkipped, 0);
    auto store = TodayStore::open(data());
    ASSERT_TRUE(store);

    // The expected answers come from the fixture's own plain splitting of the file, not from the
    // store, so a mistake of the importer cannot hide in both.
    const auto rows = testing::buildingRows(c.path(), c.cp949);
    ASSERT_EQ(rows.size(), c.rows);
    std::map<std::string, std::set<std::string>> roadCodes, lotCodes;
    // Positions follow the building heading, counted from 0: 3 the district, 8 the road, 10 the
    // underground flag, 11 and 12 the main and sub-number. The bar between them keeps 1 and 23
    // apart from 12 and 3; no field can hold a bar, as the rows were split on it.
    auto roadKey = [](const auto& r) {
        return r[3] + "|" + r[8] + "|" + r[10] + "|" + r[11] + "|" + r[12];
    };
    // 17 is the legal dong, 18 the village, 20 the mountain flag, 21 and 23 the lot numbers. Field
    // 22 between them is a serial number and no part of the address.
    auto lotKey = [](const auto& r) {
        return r[3] + "|" + r[17] + "|" + r[18] + "|" + r[20] + "|" + r[21] + "|" + r[23];
    };
    // All codes of a key must be gathered before the first query, because a later row can make an
    // earlier address ambiguous.
    for (const auto& r : rows) {
        roadCodes[roadKey(r)].insert(r[0]);
        lotCodes[lotKey(r)].insert(r[0]);
    }
    int ambiguousLots = 0;
    for (const auto& r : rows) {
        const auto& roadSet = roadCodes[roadKey(r)];
        const auto& lotSet = lotCodes[lotKey(r)];
        // The set always holds the row's own code, so a set of one means that code and a larger
        // one means N.
        const std::string roadWanted = roadSet.size() == 1 ? r[0] : "N";
        const std::string lotWanted = lotSet.size() == 1 ? r[0] : "N";
        // This counts rows, not lots: an ambiguous lot with three buildings adds three.
        ambiguousLots += lotSet.size() > 1;
        RoadQuery road{u16(r[1]),    u16(r[3]),     u16(r[5]),    u16(r[8]),
                       r[10] == "1", number(r[11]), number(r[12])};
        EXPECT_EQ(store->road(road).column(), roadWanted) << r[8] << " " << r[11] << "-" << r[12];
        LotQuery lot{u16(r[1]),    u16(r[3]),     u16(r[17]),   u16(r[18]),
                     r[20] == "1", number(r[21]), number(r[23])};
        EXPECT_EQ(store->lot(lot).column(), lotWanted) << r[17] << " " << r[21] << "-" << r[23];
        // The abbreviated province reads the same.
        road.province = u16(r[1].substr(0, 6));
        // Six bytes of UTF-8 are two Hangul syllables, so 서울특별시 was cut to 서울.
        EXPECT_EQ(store->road(road).column(), roadWanted);
    }
    if (!c.cp949) EXPECT_GT(ambiguousLots, 0);  // the 2023 sample has lots of two codes
}

// The names become part of the test names, where googletest takes only ASCII letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    RealSamples, SampleLookup,
    ::testing::Values(SampleCase{"utf8WithBom2023", testing::sample2023, false, 4999},
                      SampleCase{"cp949of2017", testing::sample2017, true, 99}),
    [](const auto& info) { return std::string(info.param.name); });

class StoreAnswers : public ScratchFolder {};

TEST_F(StoreAnswers, WritesTheRoadAddressAsKoreaPostDoes) {
    importIntoStore(data(), {testing::sample2023()});
    auto store = TodayStore::open(data());
    const TodayAnswer a = store->road({u"서울특별시", u"강남구", u"", u"개포로17길", false, 9, 3});
    ASSERT_EQ(a.codeText(), "06303");
    EXPECT_EQ(utf16ToUtf8(store->roadAddress(a)),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    // The same building by its lot address, and by its name in its town.
    const TodayAnswer byLot = store->lot({u"서울", u"강남구", u"개포동", u"", false, 1245, 5});
    EXPECT_EQ(utf16ToUtf8(store->roadAddress(byLot)),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(store->building({u"서울", u"강남구", u"개포동", u"G-heim"}).codeText(), "06303");
    // The name is looked up within the dong given: the same building under another dong finds
    // nothing.
    EXPECT_EQ(store->building({u"서울", u"강남구", u"논현동", u"G-heim"}).column(), "");
    // ASCII letters in any case; the road-name address keeps the store's own spelling.
    for (const char16_t* name : {u"G-HEIM", u"g-heim", u"g-HeIm"}) {
        const TodayAnswer named = store->building({u"서울", u"강남구", u"개포동", name});
        EXPECT_EQ(named.codeText(), "06303") << utf16ToUtf8(name);
        EXPECT_EQ(utf16ToUtf8(store->roadAddress(named)),
                  "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    }
    EXPECT_EQ(store->building({u"서울", u"강남구", u"논현동", u"G-HEIM"}).column(), "");
    // One letter more than the stored name is no match, so the comparison covers the whole name
    // and not just its beginning.
    EXPECT_EQ(store->building({u"서울", u"강남구", u"개포동", u"G-HEIMX"}).column(), "");
    // The room after the comma must not disturb the building number 9-3.
    EXPECT_EQ(utf16ToUtf8(store->roadAddress(store->line(u"서울 강남구 개포로17길 9-3, 201호"))),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(store->line(u"서울특별시 강남구 개포동 1245-5번지 (G-heim)").codeText(), "06303");
    // Without any number the building's name in its dong has to decide.
    EXPECT_EQ(store->line(u"서울 강남구 개포동 G-heim").codeText(), "06303");
}

TEST_F(StoreAnswers, ReadsAnAdministrativeDongAsItsLegalDongs) {
    importIntoStore(data(), {testing::sample2023()});
    auto store = TodayStore::open(data());
    const auto dongs = store->legalDongs(u"서울특별시", u"강남구", u"개포4동");
    ASSERT_EQ(dongs.size(), 1u);
    EXPECT_EQ(utf16ToUtf8(dongs[0]), "개포동");
    EXPECT_TRUE(store->legalDongs(u"서울특별시", u"강남구", u"없는동").empty());
}

TEST_F(StoreAnswers, RecordsEachProvincesFileDateSizeAndRows) {
    // The sample's bytes are written again under a name with a date and a province; the issue date
    // expected below is the one in that name.
    const std::string file =
        write("20231205_서울특별시.txt", testing::fileBytes(testing::sample2023()));
    importIntoStore(data(), {file});
    auto store = TodayStore::open(data());
    ASSERT_EQ(store->sources().size(), 1u);
    const SourceRecord& s = store->sources()[0];
    EXPECT_EQ(s.name, "서울");
    EXPECT_EQ(s.provinceName, "서울특별시");
    EXPECT_EQ(s.issue, 20231205);
    EXPECT_EQ(s.rows, 4999);
    EXPECT_EQ(s.size, testing::fileBytes(file).size());
    EXPECT_EQ(store->issueDate(), 20231205);
    EXPECT_EQ(store->provinceCount(), 1);
}

}  // namespace
}  // namespace mailora::today
