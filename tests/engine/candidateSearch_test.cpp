// The candidates of an address line on the real 2015 book: a missing district widens the search,
// legal and administrative dongs find each other, part of a building name finds every building
// of the town that carries it, a lot picks its range, and a fragment alone is enough.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/encoding.h"
#include "engine/candidateSearch.h"
#include "tests/engine/bookFixture.h"

namespace mailora::testing {
namespace {

const PostcodeBook& realBookRecords() {
    return realBook().loaded.book;
}

const CandidateSearch& search() {
    static const CandidateSearch s(realBookRecords());
    return s;
}

std::vector<std::string> postcodes(const std::vector<Candidate>& found) {
    std::vector<std::string> codes;
    for (const Candidate& c : found) codes.push_back(utf16ToUtf8(c.postcode));
    return codes;
}

std::string describe(const std::vector<Candidate>& found) {
    std::string text;
    for (const Candidate& c : found)
        text += utf16ToUtf8(c.postcode + u" " + c.place + u" [" + agreedText(c.agreed) + u"]\n");
    return text;
}

const Candidate* withPostcode(const std::vector<Candidate>& found, const char* postcode) {
    for (const Candidate& c : found)
        if (utf16ToUtf8(c.postcode) == postcode) return &c;
    return nullptr;
}

TEST(CandidateSearch, TheBestCandidateOfRealLines) {
    struct Case {
        const char16_t* line;
        const char* first;
        const char16_t* place;
        const char16_t* agreed;
    } cases[] = {
        // A fragment alone: no province, no district, the town without its lot's district.
        {u"신사동 665", "135-897", u"서울 강남구 신사동 651∼666", u"읍면동 번지"},
        {u"역삼 메리츠", "135-934", u"서울 강남구 역삼1동 메리츠타워", u"읍면동(일부) 건물(일부)"},
        // A lot inside a range, also a mountain lot and a village's range.
        {u"서울 강남구 신사동 665", "135-897", u"서울 강남구 신사동 651∼666",
         u"시도 시군구 읍면동 번지"},
        {u"부산 동구 범일4동 산85-4", "601-809", u"부산 동구 범일4동 산85-(4∼5)",
         u"시도 시군구 읍면동 번지"},
        {u"대구 달성군 옥포면 기세리 500", "711-842", u"대구 달성군 옥포면 기세리 304∼947",
         u"시도 시군구 읍면동 리 번지"},
        // The district the line names comes before the towns of the same name elsewhere.
        {u"서울 은평구 신사동", "122-080", u"서울 은평구 신사동", u"시도 시군구 읍면동"},
        // The rename rules read the line first: 봉천1동 is 보라매동 in the book.
        {u"서울 관악구 봉천1동", "151-051", u"서울 관악구 보라매동", u"시도 시군구 읍면동"},
        // A building and its block, filed under the administrative dong of the legal one named.
        {u"서울 중구 신당동 한진그랑빌아파트 103동", "100-734",
         u"서울 중구 신당5동 한진그랑빌아파트(102∼104동)", u"시도 시군구 행정동 건물 아파트동"},
        // The district's name without 구, the province written out.
        {u"서울특별시 서대문 북가좌동 DMC래미안", "120-725",
         u"서울 서대문구 북가좌1동 DMC래미안E편한세상아파트(101∼501동)",
         u"시도 시군구 행정동 건물(일부)"},
        {u"경기 고양시 덕양구 주교동", "412-010", u"경기 고양시 덕양구 주교동",
         u"시도 시군구 읍면동"},
        {u"세종 가람동", "339-001", u"세종 가람동", u"시도 읍면동"},
        // The book files 남양읍 with its villages: they are not read as the dongs of 2001–2014.
        {u"경기 화성시 남양읍 장덕리", "445-869", u"경기 화성시 남양읍 장덕리",
         u"시도 시군구 읍면동 리"},
    };
    for (const Case& c : cases) {
        const std::vector<Candidate> found = search().find(c.line);
        ASSERT_FALSE(found.empty()) << utf16ToUtf8(c.line);
        EXPECT_EQ(utf16ToUtf8(found[0].postcode), c.first) << utf16ToUtf8(c.line) << "\n"
                                                           << describe(found);
        EXPECT_EQ(utf16ToUtf8(found[0].place), utf16ToUtf8(c.place)) << utf16ToUtf8(c.line);
        EXPECT_EQ(utf16ToUtf8(agreedText(found[0].agreed)), utf16ToUtf8(c.agreed))
            << utf16ToUtf8(c.line);
    }
}

TEST(CandidateSearch, AMissingDistrictFindsTheTownInEveryDistrictThatFilesIt) {
    const std::vector<Candidate> found = search().find(u"신사동");
    const std::vector<std::string> codes = postcodes(found);
    // The three general records of the three 신사동 (은평구, 강남구, 관악구) come first, in book
    // order, before the ranges and buildings of any of them.
    ASSERT_GE(codes.size(), 3u) << describe(found);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 3),
              (std::vector<std::string>{"122-080", "135-120", "151-014"}))
        << describe(found);
    // With the lot, the range that holds it leads, whatever district it is in.
    EXPECT_EQ(postcodes(search().find(u"서울 신사동 460")).front(), "151-870");
}

TEST(CandidateSearch, LegalAndAdministrativeDongsFindEachOther) {
    // The legal dong named: its administrative dongs follow its own record.
    const std::vector<Candidate> legal = search().find(u"서울 도봉구 쌍문동");
    ASSERT_GE(legal.size(), 5u);
    const std::vector<std::string> codes = postcodes(legal);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 5),
              (std::vector<std::string>{"132-030", "132-031", "132-032", "132-033", "132-034"}))
        << describe(legal);
    for (size_t i = 1; i < legal.size(); ++i)
        EXPECT_TRUE(legal[i].agrees(AgreedPart::townAdmin)) << utf16ToUtf8(legal[i].place);

    // An administrative dong named: its own records first, the legal dong's after them.
    const std::vector<Candidate> admin = search().find(u"서울 서대문구 북가좌2동", {}, 100);
    ASSERT_FALSE(admin.empty());
    EXPECT_EQ(utf16ToUtf8(admin.front().place), "서울 서대문구 북가좌2동");
    const auto legalRecord = std::find_if(admin.begin(), admin.end(), [](const Candidate& c) {
        return c.place == u"서울 서대문구 북가좌동";
    });
    ASSERT_NE(legalRecord, admin.end()) << describe(admin);
    EXPECT_TRUE(legalRecord->agrees(AgreedPart::townLegal));
}

// Every record of the town whose building carries the name, and nothing else before them.
TEST(CandidateSearch, PartOfABuildingNameFindsEveryBuildingOfTheTownThatCarriesIt) {
    struct Case {
        const char16_t* line;
        const char16_t* town;  // as the book files it, from province to town
        const char16_t* part;
    } cases[] = {
        {u"마포구 공덕동 래미안", u"^서울^마포구^공덕동^", u"래미안"},
        {u"서울 서초구 반포동 래미안아파트", u"^서울^서초구^반포", u"래미안"},
        {u"강남구 대치동 현대", u"^서울^강남구^대치", u"현대"},
    };
    for (const Case& c : cases) {
        std::set<std::string> expected;
        for (const Text& record : realBookRecords().records) {
            const size_t field = record.find(u'^', record.find(u'^') + 1);
            if (record.find(c.town) == Text::npos || field == Text::npos) continue;
            const size_t lastFields = record.rfind(u'^', record.size() - 2);
            if (record.find(c.part, lastFields) != Text::npos)
                expected.insert(utf16ToUtf8(postcodeOf(record) + u" " + record));
        }
        ASSERT_FALSE(expected.empty()) << utf16ToUtf8(c.line);
        const std::vector<Candidate> found =
            search().find(c.line, {}, static_cast<int>(expected.size()));
        std::set<std::string> got;
        for (const Candidate& f : found) {
            got.insert(utf16ToUtf8(f.postcode + u" " + realBookRecords().record(f.record)));
            EXPECT_TRUE(f.agrees(AgreedPart::building) || f.agrees(AgreedPart::buildingPart))
                << utf16ToUtf8(c.line) << ": " << utf16ToUtf8(f.place);
        }
        EXPECT_EQ(got, expected) << utf16ToUtf8(c.line);
    }
}

// Each town's general record (no village, range or building), asked for as an address writes the
// town, is the first candidate.
TEST(CandidateSearch, EveryTownAskedForWholeLeadsWithItsOwnRecord) {
    int asked = 0, first = 0;
    std::string misses;
    for (int i = 1; i <= realBookRecords().count(); ++i) {
        const Text& record = realBookRecords().record(i);
        std::vector<Text> f;
        for (size_t start = 0; start <= record.size();) {
            size_t end = std::min(record.find(u'^', start), record.size());
            f.push_back(record.substr(start, end - start));
            start = end + 1;
        }
        if (f.size() < 8 || f[3].empty() || !f[4].empty() || !f[5].empty() || !f[6].empty() ||
            f[3].find(u"사서함") != Text::npos) {
            continue;
        }
        ++asked;
        const Text line = f[1] + u" " + f[2] + u" " + f[3];
        const std::vector<Candidate> found = search().find(line, {}, 1);
        if (!found.empty() && found[0].record == i) {
            ++first;
        } else if (misses.size() < 2000) {
            misses += utf16ToUtf8(line) + " -> " + (found.empty() ? "" : describe(found));
        }
    }
    EXPECT_GT(asked, 5000);
    EXPECT_EQ(first, asked) << misses;
}

TEST(CandidateSearch, RecordsThatContradictANamedPartStayOut) {
    // 북면 is also a township of 울진군 and others; the line names 울릉군.
    const std::vector<Candidate> found = search().find(u"경북 울릉군 북면 천부리", {}, 100);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(utf16ToUtf8(found[0].place), "경북 울릉군 북면 천부리");
    for (const Candidate& c : found)
        EXPECT_TRUE(c.agrees(AgreedPart::district)) << utf16ToUtf8(c.place);
    // Without the district every district that files a 신사동 (or its 신사1동, 신사2동) is one.
    std::set<std::string> districts;
    for (const Candidate& c : search().find(u"신사동", {}, 100))
        districts.insert(utf16ToUtf8(c.place.substr(0, c.place.find(u' ', 3))));
    EXPECT_EQ(districts, (std::set<std::string>{"서울 강남구", "서울 관악구", "서울 은평구"}));
}

TEST(CandidateSearch, LinesTheBookDoesNotKnowGiveNothing) {
    EXPECT_TRUE(search().find(u"").empty());
    EXPECT_TRUE(search().find(u"   ").empty());
    EXPECT_TRUE(search().find(u"없는말 아무거나 12").empty());
    // The province's name is no town: not 경기 오산시 부산동.
    EXPECT_TRUE(search().find(u"부산 없는구 없는동").empty());
    EXPECT_TRUE(search().find(u"서울 강남구 신사동", {}, 0).empty());
}

TEST(CandidateSearch, TheDetailIsReadWithTheAddress) {
    const std::vector<Candidate> found =
        search().find(u"서울 중구 신당동", u"한진그랑빌아파트 103동");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(utf16ToUtf8(found[0].postcode), "100-734");
}

TEST(CandidateSearch, TheCorrectedAddressPutsTheBookPlaceBeforeTheUsersLotAndDetail) {
    struct Case {
        const char16_t* address;
        const char16_t* corrected;
    } cases[] = {
        {u"서울 강남 신사 665 미성빌라", u"서울 강남구 신사동 665 미성빌라"},
        {u"신사동 665", u"서울 강남구 신사동 665"},
        {u"강남구 신사동 665-3  2층", u"서울 강남구 신사동 665-3 2층"},
    };
    for (const Case& c : cases) {
        const std::vector<Candidate> found = search().find(c.address);
        ASSERT_FALSE(found.empty()) << utf16ToUtf8(c.address);
        EXPECT_EQ(utf16ToUtf8(search().correctedAddress(c.address, found[0])),
                  utf16ToUtf8(c.corrected));
    }
    // A word shaped as a place that the book does not know is what the record stands for; a
    // word after the record's place is the user's.
    for (const auto& [address, corrected] :
         {std::pair{u"서울 강동구 없는동 12", "서울 강동구 길동 12"},
          std::pair{u"서울 강동구 길동 상가 12", "서울 강동구 길동 상가 12"},
          std::pair{u"강동구 없는동 101동 12", "서울 강동구 길동 101동 12"}}) {
        const std::vector<Candidate> found = search().find(u"서울 강동구 길동");
        ASSERT_FALSE(found.empty());
        ASSERT_EQ(utf16ToUtf8(found[0].placeName), "서울 강동구 길동");
        EXPECT_EQ(utf16ToUtf8(search().correctedAddress(address, found[0])), corrected);
    }
    // A village stays in the place name.
    const std::vector<Candidate> village = search().find(u"달성군 옥포면 기세리 500");
    ASSERT_FALSE(village.empty());
    EXPECT_EQ(utf16ToUtf8(search().correctedAddress(u"달성 옥포 기세리 500 김씨댁", village[0])),
              "대구 달성군 옥포면 기세리 500 김씨댁");
}

}  // namespace
}  // namespace mailora::testing
