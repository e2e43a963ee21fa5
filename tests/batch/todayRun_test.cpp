// The run with a store of today's codes built from Korea Post's 2023 sample: every building row
// decided by the store through the whole run, by its road-name and by its lot address in the forms
// the engine reads; keys of two codes left to the service; the kind of each row's code in its
// note and the summary; a typed 5-digit code kept by a full re-search; the road-name address
// column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/encoding.h"
#include "base/temporaryFolder.h"
#include "batch/codeKinds.h"
#include "batch/layoutDetection.h"
#include "tests/batch/runFixture.h"
#include "tests/support/officialSamples.h"
#include "today/storeImport.h"

namespace mailora::testing {
namespace {

std::string text(const Text& t) {
    return utf16ToUtf8(t);
}

const std::string sampleFile = seoulSample2023();

// The store of the sample, built once for the test program in a folder removed at its end.
struct SampleStore {
    SampleStore() {
        folder = makeTemporaryFolder("batch-today").string();
        today::importIntoStore(folder, {sampleFile});
        store = today::TodayStore::open(folder);
    }
    ~SampleStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::unique_ptr<today::TodayStore> store;
};

today::TodayStore& sampleStore() {
    static SampleStore sample;
    return *sample.store;
}

using Fields = std::vector<std::string>;

std::vector<Fields> sampleRows() {
    std::ifstream in(sampleFile, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::vector<Fields> rows;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Fields f;
        std::string field;
        std::istringstream s(line);
        while (std::getline(s, field, '|')) f.push_back(field);
        if (line.back() == '|') f.emplace_back();
        rows.push_back(f);
    }
    return rows;
}

std::string number(const std::string& main, const std::string& sub) {
    return sub == "0" || sub.empty() ? main : main + "-" + sub;
}

// The row's road-name address in one of the forms the engine reads, by k; an underground
// building's number after 지하, apart or glued.
std::string roadForm(const Fields& r, int k) {
    const std::string n = (r[10] == "1" ? (k % 2 ? "지하" : "지하 ") : "") + number(r[11], r[12]);
    switch (k % 4) {
        case 0:
            return r[1] + " " + r[3] + " " + r[8] + " " + n;
        case 1:
            return "서울 " + r[3] + " " + r[8] + " " + n + ", 101호";
        case 2:
            return r[1] + r[3] + " " + r[8] + " " + n;  // glued
        default:
            return "서울 " + r[3] + " " + r[8] + " " + n + " (" + r[17] + ")";
    }
}

std::string lotForm(const Fields& r, int k) {
    const std::string n = (r[20] == "1" ? "산" : "") + number(r[21], r[23]);
    switch (k % 3) {
        case 0:
            return r[1] + " " + r[3] + " " + r[17] + " " + n;
        case 1:
            return "서울 " + r[3] + " " + r[17] + " " + n + "번지, 2층";
        default:
            return r[1] + r[3] + " " + r[17] + " " + n;
    }
}

TEST(TodayRun, EveryBuildingIsDecidedByItsRoadAndItsLotAddress) {
    const std::vector<Fields> rows = sampleRows();
    ASSERT_EQ(rows.size(), 4999u);
    std::map<std::string, std::set<std::string>> roadCodes, lotCodes;
    auto roadKey = [](const Fields& r) { return r[8] + "|" + r[10] + "|" + r[11] + "|" + r[12]; };
    auto lotKey = [](const Fields& r) { return r[17] + "|" + r[20] + "|" + r[21] + "|" + r[23]; };
    for (const Fields& r : rows) {
        roadCodes[roadKey(r)].insert(r[0]);
        lotCodes[lotKey(r)].insert(r[0]);
    }

    RunFixture f;
    f.today = &sampleStore();
    std::map<int, std::string> wanted;  // row → code, "N" for a key of two codes
    int sheetRow = 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Fields& r = rows[i];
        const int k = static_cast<int>(i);
        wanted[sheetRow] = roadCodes[roadKey(r)].size() == 1 ? r[0] : "N";
        f.row(sheetRow++, u"", u16(roadForm(r, k)));
        wanted[sheetRow] = lotCodes[lotKey(r)].size() == 1 ? r[0] : "N";
        f.row(sheetRow++, u"", u16(lotForm(r, k)));
    }
    const RunResult result = f.run();

    std::set<int> asked;
    for (const auto& a : f.service.asked())
        for (const AddressRequest& q : a.requests) asked.insert(q.row);
    int ambiguous = 0;
    for (const auto& [row, code] : wanted) {
        const Text address = f.host.cell({'D', row}).value;
        if (code == "N") {
            ++ambiguous;
            // No guess: the row went on to the service, which answers N here.
            EXPECT_TRUE(asked.count(row)) << text(address);
            EXPECT_NE(codeKind(f.host.cell({'C', row}).value), CodeKind::today) << text(address);
            continue;
        }
        EXPECT_EQ(text(f.host.cell({'C', row}).value), code) << text(address);
        EXPECT_FALSE(asked.count(row)) << text(address);
    }
    EXPECT_GT(ambiguous, 0);
    EXPECT_EQ(static_cast<int>(result.todayAmbiguousRows.size()), ambiguous);
    EXPECT_EQ(result.summary.fiveDigitCount, static_cast<int>(wanted.size()) - ambiguous);
}

TEST(TodayRun, AnAdministrativeDongAndABuildingNameAreReadToo) {
    RunFixture f;
    f.today = &sampleStore();
    f.row(2, u"", u"서울 강남구 개포4동 1245-5");
    f.row(3, u"", u"서울 강남구 개포동 뉴현대파크빌");
    f.row(4, u"", u"서울 강남구 논현동 뉴현대파크빌");  // not in that town: the book decides
    f.run();
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), "06303");
    EXPECT_EQ(text(f.host.cell({'C', 3}).value), "06315");
    EXPECT_EQ(codeKind(f.host.cell({'C', 4}).value), CodeKind::book);
}

// A building name in Latin letters reaches the store upper-cased (G-heim is read as G-HEIM): every
// such name of the sample that the engine keeps whole (no blank, no digit first, no slash) and that
// has one code in its town gets that code, and the road-name address keeps Korea Post's spelling.
TEST(TodayRun, BuildingNamesInLatinLettersAreFoundInAnyCase) {
    auto keptWhole = [](const std::string& name) {
        if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
        bool lower = false;
        for (unsigned char c : name) {
            if (c == ' ' || c == '/' || c == ',') return false;
            lower = lower || (c >= 'a' && c <= 'z');
        }
        return lower;
    };
    std::map<std::pair<std::string, std::string>, std::set<std::string>> codes;
    for (const Fields& r : sampleRows())
        if (keptWhole(r[15])) codes[{r[17], r[15]}].insert(r[0]);
    RunFixture f;
    f.today = &sampleStore();
    f.request.roadAddress = true;
    std::map<int, std::pair<std::string, std::string>> wanted;  // row → code, (town, name)
    int row = 2;
    for (const auto& [place, found] : codes) {
        if (found.size() != 1) continue;
        wanted[row] = {*found.begin(), "(" + place.first + ", " + place.second + ")"};
        f.row(row++, u"", u16("서울 강남구 " + place.first + " " + place.second));
    }
    ASSERT_GE(wanted.size(), 20u);
    const RunResult result = f.run();
    ASSERT_EQ(result.roadAddressColumn, 'H');
    for (const auto& [r, want] : wanted) {
        const std::string address = text(f.host.cell({'D', r}).value);
        EXPECT_EQ(text(f.host.cell({'C', r}).value), want.first) << address;
        EXPECT_TRUE(text(f.host.cell({'H', r}).value).ends_with(want.second))
            << address << ": " << text(f.host.cell({'H', r}).value);
    }
}

TEST(TodayRun, SixDigitCodesAreNotedAndEachKindCounted) {
    RunFixture f;
    f.today = &sampleStore();
    f.row(2, u"", u"서울특별시 강남구 개포로17길 9-3");
    f.row(3, u"", u"서울 중구 회현1가");
    f.host.setComment({'C', 3}, u"직접 확인");
    f.row(4, u"", u"서울 종로구 청운동");
    const RunResult result = f.run();
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), "06303");
    EXPECT_EQ(text(f.host.cell({'C', 2}).comment), "");
    EXPECT_EQ(text(f.host.cell({'C', 3}).value), "100-051");
    EXPECT_EQ(text(f.host.cell({'C', 3}).comment), "직접 확인\n2015년 6자리 우편번호");
    EXPECT_EQ(text(f.host.cell({'C', 4}).comment), "2015년 6자리 우편번호");
    EXPECT_EQ(result.summary.fiveDigitCount, 1);
    EXPECT_EQ(result.summary.sixDigitCount, 2);
    const std::string summary = text(f.prompter.shown().back().text);
    EXPECT_NE(summary.find(" 5자리 우편번호 : 1\r"), std::string::npos) << summary;
    EXPECT_NE(summary.find(" 6자리(2015) 우편번호 : 2\r"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("mailora-import"), std::string::npos) << summary;
}

TEST(TodayRun, WithoutAStoreTheSummarySaysOnceWhat6DigitCodesAre) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.row(3, u"", u"서울 종로구 청운동");
    const RunResult result = f.run();
    EXPECT_EQ(text(f.host.cell({'C', 2}).comment), "");
    const std::string summary = text(f.prompter.shown().back().text);
    EXPECT_EQ(summary.find("5자리 우편번호 :"), std::string::npos) << summary;
    const size_t once = summary.find("6자리 우편번호는 2015년의 우편번호입니다");
    ASSERT_NE(once, std::string::npos) << summary;
    EXPECT_EQ(summary.find("6자리 우편번호는", once + 1), std::string::npos);
    EXPECT_NE(summary.find("우편번호 DB 가져오기"), std::string::npos);
    EXPECT_EQ(result.summary.sixDigitCount, 2);
}

// A full re-search judges a typed 5-digit code only by today's codes: kept where only the book's
// 6-digit code was found, replaced only by another of today's; an address nobody finds keeps it
// with its not-found mark, as before.
struct KeptCase {
    const char* name;
    const char16_t* typed;
    const char16_t* address;
    const char16_t* serviceAnswer;  // for the row, when the service is asked
    bool store;
    const char* after;
    const char* note;  // the postcode cell's note afterwards
    int colour;
    int unprocessed;
};

class TypedTodayCode : public ::testing::TestWithParam<KeptCase> {};

TEST_P(TypedTodayCode, IsNeverReplacedByAnOlderOne) {
    const KeptCase& c = GetParam();
    RunFixture f;
    if (c.store) f.today = &sampleStore();
    f.row(2, c.typed, c.address);
    if (c.serviceAnswer) f.service.answers[2] = c.serviceAnswer;
    const RunResult result = f.run(SearchMode::everyRow);
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), c.after);
    EXPECT_EQ(text(f.host.cell({'C', 2}).comment), c.note);
    EXPECT_EQ(f.host.cell({'D', 2}).colorIndex, c.colour);
    EXPECT_EQ(result.summary.unprocessedCount, c.unprocessed);
}

INSTANTIATE_TEST_SUITE_P(
    FullReSearch, TypedTodayCode,
    ::testing::Values(KeptCase{"bookRowKeepsIt", u"04535", u"서울 중구 회현1가", nullptr, false,
                               "04535", "", 256},
                      KeptCase{"bookRowWithAStore", u"04535", u"서울 중구 회현1가", nullptr, true,
                               "04535", "", 256},
                      KeptCase{"roadRowTheServiceCannotResolve", u"48058",
                               u"부산광역시 해운대구 해운대로 100", u"N", false, "48058", "", 6, 1},
                      KeptCase{"lotRowAnsweredWithA2015Code", u"04524", u"서울 중구 회현동1가 100",
                               u"100-011", false, "04524", "", 256, 0},
                      KeptCase{"roadRowAnsweredWithTodaysCode", u"04524", u"서울 중구 퇴계로 100",
                               u"04535", false, "04535", "이전 우편번호: 04524", 256, 0},
                      KeptCase{"storeDecidesAnother", u"06000", u"서울특별시 강남구 개포로17길 9-3",
                               nullptr, true, "06303", "이전 우편번호: 06000", 256, 0},
                      KeptCase{"a2015CodeGivesWayToTodays", u"135-240",
                               u"서울특별시 강남구 개포로17길 9-3", nullptr, true, "06303",
                               "이전 우편번호: 135-240", 256}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TodayRun, RoadAddressesGoToAnAddedColumnForRowsTheStoreDecides) {
    RunFixture f;
    f.today = &sampleStore();
    f.request.roadAddress = true;
    f.row(2, u"", u"서울특별시 강남구 개포동 1245-5");
    f.row(3, u"", u"서울 중구 회현1가");
    const RunResult result = f.run();
    ASSERT_EQ(result.roadAddressColumn, 'H');
    EXPECT_EQ(text(f.host.cell({'H', 1}).value), "도로명주소");
    EXPECT_EQ(text(f.host.cell({'H', 2}).value),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(text(f.host.cell({'H', 3}).value), "");  // the store did not decide it
}

TEST(TodayRun, AListsOwnRoadAddressColumnIsFoundByItsHeadingAndItsTextKept) {
    RunFixture f;
    f.today = &sampleStore();
    f.request.roadAddress = true;
    f.host.put({'I', 1}, u"도로명 주소");
    f.row(2, u"", u"서울특별시 강남구 개포동 1245-5");
    f.row(3, u"", u"서울 강남구 개포로17길 9-3");
    f.host.put({'I', 3}, u"내가 쓴 주소");
    const RunResult result = f.run();
    EXPECT_EQ(result.roadAddressColumn, 'I');
    EXPECT_EQ(text(f.host.cell({'I', 2}).value),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(text(f.host.cell({'I', 3}).value), "내가 쓴 주소");
    EXPECT_EQ(text(f.host.cell({'C', 3}).value), "06303");
    EXPECT_EQ(text(f.host.cell({'H', 1}).value), "");
}

// A list given its road-name addresses is read again as it came out: its 주소 is searched, the
// 도로명주소 beside it stands in where 주소 is empty, and a second run fills that column's empty
// cells instead of adding another.
TEST(TodayRun, AListWithItsRoadAddressesWrittenIsReadAndFilledAgain) {
    RunFixture f;
    f.today = &sampleStore();
    f.request.roadAddress = true;
    f.row(2, u"", u"서울특별시 강남구 개포동 1245-5");
    f.run();
    ASSERT_EQ(text(f.host.cell({'H', 1}).value), "도로명주소");

    const LayoutDetection d = detectLayout(f.host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.layout->address, 'D');
    EXPECT_EQ(d.layout->addressFallback, 'H');
    f.layout = *d.layout;
    f.row(3, u"", u"서울 강남구 개포로17길 9-3");
    f.row(4, u"", u"");
    f.host.put({'H', 4}, u"서울특별시 강남구 개포로17길 9-3");
    const RunResult again = f.run();
    EXPECT_EQ(again.roadAddressColumn, 'H');
    EXPECT_EQ(text(f.host.cell({'H', 3}).value),
              "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(text(f.host.cell({'C', 4}).value), "06303");  // searched by its road-name address
    EXPECT_EQ(text(f.host.cell({'H', 4}).value), "서울특별시 강남구 개포로17길 9-3");
    EXPECT_EQ(text(f.host.cell({'I', 1}).value), "");
}

// An upload form kept as it came is searched through today's store too: its row gets today's
// code, and the summary counts the kinds instead of asking for a store; no column is added to it.
TEST(TodayRun, AKeptFormAsksTheStore) {
    RunFixture f;
    f.today = &sampleStore();
    f.layout.formKept = true;
    f.row(2, u"", u"서울특별시 강남구 개포동 1245-5");
    const RunResult result = f.run();
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), "06303");
    EXPECT_TRUE(result.summary.todayStore);
    EXPECT_EQ(result.summary.fiveDigitCount, 1);

    // Asked for road-name addresses, the form still gets its postcodes only.
    f.request.roadAddress = true;
    const RunResult again = f.run(SearchMode::everyRow);
    EXPECT_EQ(again.roadAddressColumn, noColumn);
    EXPECT_EQ(text(f.host.cell({'H', 1}).value), "");
}

TEST(TodayRun, NoRoadAddressWithoutTheOption) {
    RunFixture f;
    f.today = &sampleStore();
    f.row(2, u"", u"서울특별시 강남구 개포동 1245-5");
    const RunResult result = f.run();
    EXPECT_EQ(result.roadAddressColumn, noColumn);
    EXPECT_EQ(text(f.host.cell({'H', 1}).value), "");
}

}  // namespace
}  // namespace mailora::testing
