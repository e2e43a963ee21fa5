// Addresses written in today's place names, read in the names of the book: the rows of the
// generated change table, the dates that decide which of them count, and every place of the
// real book written in its 2026 name.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "base/encoding.h"
#include "engine/rowLookup.h"
#include "engine/rules/placeChangeTable.h"
#include "engine/rules/readBookNames.h"
#include "tests/engine/bookFixture.h"
#include "tests/engine/tokenFixture.h"
#include "tests/support/addressSamples.h"
#include "tests/support/placeChanges.h"

namespace mailora::testing {
namespace {

RealBook& book2015() {
    return realBook("book-2015");
}

RealBook& book2013() {
    return realBook("book-2013");
}

struct Outcome {
    std::string postcode;
    int mark = 0;
    std::string status;
    std::string bookName;  // the book's name of a place written in its current one
    std::string note;      // the address cell's note saying so
};

Outcome lookUp(RealBook& book, const char16_t* line, Pass pass = Pass::first) {
    SearchContext context(book.loaded, book.index);
    AddressTokens tokens;
    const RowOutcome o = lookUpRow(prepareRowAddress(line, u""), tokens, context, pass, 2);
    return {o.postcodeFound ? utf16ToUtf8(o.postcode) : std::string(), o.mark,
            utf16ToUtf8(o.status), utf16ToUtf8(o.bookName), utf16ToUtf8(o.addressNote)};
}

struct Case {
    const char16_t* today;  // the address in today's names
    const char16_t* book;   // the same place in the book's names
    const char* status;     // the book's name the row reports
};

// Each shape gives the postcode of the place in the book's names, with the mark and status the
// book's names get: a place written in its current name is no renamed place. The book's name is
// told beside, for the address cell's note.
TEST(BookNames, TodaysNamesReadAsTheBooks) {
    const Case cases[] = {
        {u"강원특별자치도 춘천시 소양로1가", u"강원 춘천시 소양로1가", "강원"},
        {u"전북특별자치도 군산시 나운동", u"전북 군산시 나운동", "전북"},
        {u"강원특별자치도춘천시 소양로1가", u"강원도춘천시 소양로1가", "강원"},
        {u"전남광주통합특별시광산구 송정동", u"광주광역시광산구 송정동", "광주"},
        {u"전남광주통합특별시 북구 용봉동", u"광주 북구 용봉동", "광주"},
        {u"전남광주통합특별시 여수시 학동", u"전남 여수시 학동", "전남"},
        {u"인천광역시 미추홀구 숭의동", u"인천 남구 숭의동", "남구"},
        {u"인천 미추홀구 학익1동", u"인천 남구 학익1동", "남구"},
        {u"인천  미추홀구   학익1동", u"인천 남구 학익1동", "남구"},
        {u"경기도 부천시 상동", u"경기 부천시 원미구 상동", "부천시 원미구"},
        {u"경기 부천시 괴안동", u"경기 부천시 소사구 괴안동", "부천시 소사구"},
        {u"경기 화성시 병점구 진안동", u"경기 화성시 진안동", "화성시"},
        {u"경기 화성시 효행구 봉담읍", u"경기 화성시 봉담읍", "화성시"},
        {u"인천 제물포구 송림동", u"인천 동구 송림동", "동구"},
        {u"인천 제물포구 신흥동1가", u"인천 중구 신흥동1가", "중구"},
        {u"인천광역시 영종구 중산동", u"인천 중구 중산동", "중구"},
        {u"인천 검단구 마전동", u"인천 서구 마전동", "서구"},
        {u"인천 서해구 가정동", u"인천 서구 가정동", "서구"},
        {u"대구광역시 군위군 부계면", u"경북 군위군 부계면", "경북"},
        {u"대구 군위군 삼국유사면 화북리", u"경북 군위군 고로면 화북리", "경북 군위군 고로면"},
        {u"부산 기장군 정관읍 매학리", u"부산 기장군 정관면 매학리", "기장군 정관면"},
        {u"경북 상주시 사벌국면", u"경북 상주시 사벌면", "상주시 사벌면"},
        {u"경기 광주시 남한산성면 광지원리", u"경기 광주시 중부면 광지원리", "광주시 중부면"},
        {u"경기 광주시 능평동", u"경기 광주시 오포읍 능평리", "광주시 오포읍 능평리"},
        {u"경기 평택시 고덕동", u"경기 평택시 고덕면 율포리", "평택시 고덕면 율포리"},
        {u"세종특별자치시 집현동", u"세종 금남면 집현리", "금남면 집현리"},
        {u"경기 남양주시 다산동", u"경기 남양주시 가운동", "남양주시 가운동"},
        {u"경기 화성특례시 봉담읍", u"경기 화성시 봉담읍", "화성시"},
        {u"경기 수원특례시 장안구 파장동", u"경기 수원시 장안구 파장동", "수원시 장안구"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.today));
        const Outcome book = lookUp(book2015(), c.book);
        ASSERT_FALSE(book.postcode.empty()) << utf16ToUtf8(c.book);
        const Outcome today = lookUp(book2015(), c.today);
        EXPECT_EQ(today.postcode, book.postcode);
        EXPECT_EQ(today.mark, book.mark);
        EXPECT_EQ(today.status, book.status);
        EXPECT_NE(today.mark, mark::renamed);
        EXPECT_EQ(today.bookName, c.status);
    }
}

// The run's second pass reads a lot address locally, in the book's names too.
TEST(BookNames, TheSecondPassReadsThemToo) {
    const Case cases[] = {
        {u"인천광역시 미추홀구 주안동 123-4", u"인천 남구 주안동 123-4", "남구"},
        {u"대구광역시 군위군 군위읍 동부리 100", u"경북 군위군 군위읍 동부리 100", "경북"},
        {u"경기 화성시 병점구 진안동 100", u"경기 화성시 진안동 100", "화성시"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.today));
        const Outcome book = lookUp(book2015(), c.book, Pass::second);
        ASSERT_FALSE(book.postcode.empty()) << utf16ToUtf8(c.book);
        const Outcome today = lookUp(book2015(), c.today, Pass::second);
        EXPECT_EQ(today.postcode, book.postcode);
        EXPECT_EQ(today.mark, book.mark);
        EXPECT_EQ(today.status, book.status);
        EXPECT_NE(today.mark, mark::renamed);
        EXPECT_EQ(today.bookName, c.status);
    }
}

// A lot address in today's names goes to the service in the book's names.
TEST(BookNames, LotRequestsCarryTheBooksNames) {
    SearchContext context(book2015().loaded, book2015().index);
    AddressTokens tokens;
    const RowOutcome o = lookUpRow(prepareRowAddress(u"인천광역시 미추홀구 주안동 123-4", u""),
                                   tokens, context, Pass::first, 2);
    EXPECT_EQ(o.route, Route::lot);
    EXPECT_EQ(shown(o.request), "2|인천|남구|주안동||123|4|0|7");
}

// A post-office box is read by its office and number, whatever place the address names.
TEST(BookNames, BoxesKeepTheirPlaceWords) {
    const Outcome box = lookUp(book2015(), u"인천 미추홀구 사서함 12");
    EXPECT_EQ(box.postcode, lookUp(book2015(), u"인천 남구 사서함 12").postcode);
    EXPECT_NE(box.mark, mark::renamed);
}

// Names the book itself files are never read as newer ones, and the book's own names stay
// unmarked.
TEST(BookNames, TheBooksOwnNamesStay) {
    const char16_t* lines[] = {
        u"경기 부천시 소사구 괴안동",  // 2024's name is the book's again
        u"강원 춘천시 소양로1가",     u"강원도 춘천시 소양로1가", u"인천 남구 숭의동",
        u"경북 군위군 부계면",        u"광주 북구 용봉동",
        u"부산 남구 용호동",  // 세종's newer 용호동 is a book name elsewhere
    };
    for (const char16_t* line : lines) {
        SCOPED_TRACE(utf16ToUtf8(line));
        const Outcome o = lookUp(book2015(), line);
        EXPECT_FALSE(o.postcode.empty());
        EXPECT_NE(o.mark, mark::renamed);
    }
}

// Only changes after the book's data date count: a book of 2019 knows 미추홀구 and 사벌면 is
// not yet 사벌국면 for it; an older book reads every change.
TEST(BookNames, OnlyChangesAfterTheBooksDateCount) {
    const BookKnows nothing = [](const PlaceName&) { return false; };
    PlaceName p{u"인천", u"미추홀구", u"주안동", {}};
    EXPECT_EQ(readInBookNames(p, 20150701, nothing), u"남구");
    EXPECT_EQ(p.district, u"남구");
    p = {u"인천", u"미추홀구", u"주안동", {}};
    EXPECT_EQ(readInBookNames(p, 20190101, nothing), u"");
    EXPECT_EQ(p.district, u"미추홀구");
    p = {u"경북", u"상주시", u"사벌국면", {}};
    EXPECT_EQ(readInBookNames(p, 20191231, nothing), u"상주시 사벌면");
    p = {u"경북", u"상주시", u"사벌국면", {}};
    EXPECT_EQ(readInBookNames(p, 20200101, nothing), u"");
    // 2026's 여울동 was 동탄구 오산동 on 2026-02-01 and 화성시 오산동 before.
    p = {u"경기", u"화성시 동탄구", u"여울동", {}};
    EXPECT_EQ(readInBookNames(p, 20260215, nothing), u"화성시 동탄구 오산동");
    p = {u"경기", u"화성시 동탄구", u"여울동", {}};
    EXPECT_EQ(readInBookNames(p, 20150701, nothing), u"화성시 오산동");
    // The district decides which part of a merged province an address means.
    EXPECT_EQ(bookProvince(u"전남광주통합특별시", u"광산구", 20150701, nothing), u"광주");
    EXPECT_EQ(bookProvince(u"전남", u"광산구", 20150701, nothing), u"광주");
    EXPECT_EQ(bookProvince(u"전남", u"목포시", 20150701, nothing), u"전남");
    EXPECT_EQ(bookProvince(u"전남광주통합특별시", u"광산구", 20260701, nothing),
              u"전남광주통합특별시");
    EXPECT_EQ(bookDateOf(u"2015-07-01"), 20150701);
    EXPECT_EQ(bookDateOf(u"2015.07"), 0);
}

TEST(BookNames, AnOlderBookReadsTheChangesToo) {
    const Outcome book = lookUp(book2013(), u"인천 남구 숭의동");
    const Outcome today = lookUp(book2013(), u"인천광역시 미추홀구 숭의동");
    ASSERT_FALSE(book.postcode.empty());
    EXPECT_EQ(today.postcode, book.postcode);
    EXPECT_NE(today.mark, mark::renamed);
    EXPECT_EQ(today.bookName, "남구");
    EXPECT_EQ(today.note, "2013년 우편번호부에는 남구로 올라 있습니다");
}

// The address cell's note names the book's year and its name, with the particle the name takes.
TEST(BookNames, TheNoteNamesTheBooksYearAndName) {
    const struct {
        const char16_t* name;
        const char16_t* note;
    } cases[] = {
        {u"남구", u"2015년 우편번호부에는 남구로 올라 있습니다"},
        {u"경북", u"2015년 우편번호부에는 경북으로 올라 있습니다"},
        {u"상주시 사벌면", u"2015년 우편번호부에는 상주시 사벌면으로 올라 있습니다"},
        {u"서울", u"2015년 우편번호부에는 서울로 올라 있습니다"},
    };
    for (const auto& c : cases) EXPECT_EQ(bookNameNote(c.name, u"2015-07-01"), c.note);
    EXPECT_EQ(lookUp(book2015(), u"인천광역시 미추홀구 주안동").note,
              "2015년 우편번호부에는 남구로 올라 있습니다");
    EXPECT_EQ(lookUp(book2015(), u"인천 남구 주안동").note, "");
}

// 화성시's 남양읍 was 남양동, its villages the city's dongs, from 2001 to 2014: the 2013 book
// files the dongs, the 2015 book the township and its villages again. Each book reads the
// township as it files it, and a lot request carries the book's names.
TEST(BookNames, ATownshipWhoseVillagesWereDongsIsReadAsTheBookFilesIt) {
    const struct {
        const char16_t* line;
        const char* postcode2013;
        int mark2013;
        const char* postcode2015;
        int mark2015;
    } cases[] = {
        {u"경기 화성시 남양읍", "445-010", mark::renamed, "445-850", 0},
        {u"경기도화성시 남양읍", "445-010", mark::renamed, "445-850", 0},
        {u"경기 화성시 남양읍 남양리", "445-010", mark::renamed, "445-851", 0},
        {u"경기 화성시 남양읍 장덕리", "445-130", mark::renamed, "445-869", 0},
        {u"경기도화성시남양읍장덕리", "445-130", mark::renamed, "445-869", 0},
        {u"경기 화성시 남양읍 화성시청", "445-702", mark::renamed, "445-702", 0},
        // 태안읍's and 광주읍's villages are dongs in both books.
        {u"경기 화성시 태안읍 진안리", "445-390", mark::renamed, "445-390", mark::renamed},
        {u"경기 광주시 광주읍 경안리", "464-010", mark::renamed, "464-010", mark::renamed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        const Outcome older = lookUp(book2013(), c.line);
        EXPECT_EQ(older.postcode, c.postcode2013);
        EXPECT_EQ(older.mark, c.mark2013);
        const Outcome newer = lookUp(book2015(), c.line);
        EXPECT_EQ(newer.postcode, c.postcode2015);
        EXPECT_EQ(newer.mark, c.mark2015);
    }
    auto request = [](RealBook& book, const char16_t* line) {
        SearchContext context(book.loaded, book.index);
        AddressTokens tokens;
        return shown(
            lookUpRow(prepareRowAddress(line, u""), tokens, context, Pass::first, 2).request);
    };
    EXPECT_EQ(request(book2013(), u"경기 화성시 남양읍 장덕리 123"),
              "2|경기|화성시|장덕동||123||0|7");
    EXPECT_EQ(request(book2015(), u"경기 화성시 남양읍 장덕리 123"),
              "2|경기|화성시|남양읍|장덕리|123||0|8");
}

// Today's names as office lists write them: glued to their neighbours, in brackets or with
// commas and invisible marks, decomposed (NFD); each reads as the same place written apart in
// the book's names, marked as renamed.
TEST(BookNames, TodaysNamesGluedOrDecoratedReadAsTheBooks) {
    const Case cases[] = {
        {u"인천광역시미추홀구 주안동", u"인천 남구 주안동", "남구"},
        {u"인천미추홀구주안동", u"인천 남구 주안동", "남구"},
        {u"인천 미추홀구주안동", u"인천 남구 주안동", "남구"},
        {u"화성특례시동탄구 반송동", u"경기 화성시 반송동", "화성시"},
        {u"경기도 화성특례시동탄구 반송동", u"경기 화성시 반송동", "화성시"},
        {u"경기도화성특례시 봉담읍", u"경기 화성시 봉담읍", "화성시"},
        {u"경기 화성시동탄구 반송동", u"경기 화성시 반송동", "화성시"},
        {u"경기 동탄구반송동", u"경기 화성시 반송동", "화성시"},
        {u"수원특례시장안구 파장동", u"경기 수원시 장안구 파장동", "수원시 장안구"},
        {u"경기도고양특례시덕양구화정동", u"경기 고양시 덕양구 화정동", "고양시 덕양구"},
        {u"인천광역시제물포구 송림동", u"인천 동구 송림동", "동구"},
        {u"인천검단구 마전동", u"인천 서구 마전동", "서구"},
        {u"강원특별자치도춘천시신북읍천전리", u"강원 춘천시 신북읍 천전리", "강원"},
        {u"전북특별자치도전주시완산구 효자동1가", u"전북 전주시 완산구 효자동1가", "전북"},
        {u"대구광역시군위군 군위읍", u"경북 군위군 군위읍", "경북"},
        {u"경상북도상주시사벌국면", u"경북 상주시 사벌면", "상주시 사벌면"},
        {u"경기 부천시괴안동", u"경기 부천시 소사구 괴안동", "부천시 소사구"},
        {u"세종특별자치시집현동", u"세종 금남면 집현리", "금남면 집현리"},
        {u"전남광주통합특별시광산구송정동", u"광주 광산구 송정동", "광주"},
        {u"(인천광역시 미추홀구 주안동)", u"인천 남구 주안동", "남구"},
        {u"인천광역시, 미추홀구, 주안동", u"인천 남구 주안동", "남구"},
        {u"\u200B인천광역시미추홀구\u00A0주안동\uFEFF", u"인천 남구 주안동", "남구"},
    };
    for (const Case& c : cases) {
        const Outcome book = lookUp(book2015(), c.book);
        ASSERT_FALSE(book.postcode.empty()) << utf16ToUtf8(c.book);
        for (const Text& today : {Text(c.today), decomposedHangul(c.today)}) {
            SCOPED_TRACE(utf16ToUtf8(today));
            const Outcome o = lookUp(book2015(), today.c_str());
            EXPECT_EQ(o.postcode, book.postcode);
            EXPECT_EQ(o.mark, book.mark);
            EXPECT_EQ(o.status, book.status);
            EXPECT_NE(o.mark, mark::renamed);
            EXPECT_EQ(o.bookName, c.status);
        }
    }
}

// A lot in today's names, glued and with parcels after it: the second pass reads it locally and
// the first sends it to the service, both in the book's names.
TEST(BookNames, GluedTodaysNamesWithParcelsReadAsTheBooks) {
    const Case cases[] = {
        {u"강원특별자치도춘천시 신북읍 천전리 123외2필지", u"강원 춘천시 신북읍 천전리 123",
         "강원"},
        {u"인천광역시미추홀구주안동 123-4외 3필지", u"인천 남구 주안동 123-4", "남구"},
        {u"경기도화성특례시동탄구 반송동 88,89번지", u"경기 화성시 반송동 88", "화성시"},
        {u"경기도고양특례시덕양구 화정동 1000 2,3층", u"경기 고양시 덕양구 화정동 1000",
         "고양시 덕양구"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.today));
        const Outcome book = lookUp(book2015(), c.book, Pass::second);
        ASSERT_FALSE(book.postcode.empty()) << utf16ToUtf8(c.book);
        for (const Text& today : {Text(c.today), decomposedHangul(c.today)}) {
            const Outcome o = lookUp(book2015(), today.c_str(), Pass::second);
            EXPECT_EQ(o.postcode, book.postcode);
            EXPECT_EQ(o.mark, book.mark);
            EXPECT_EQ(o.status, book.status);
            EXPECT_NE(o.mark, mark::renamed);
            EXPECT_EQ(o.bookName, c.status);
            SearchContext context(book2015().loaded, book2015().index);
            AddressTokens tokens;
            const RowOutcome first =
                lookUpRow(prepareRowAddress(today, u""), tokens, context, Pass::first, 2);
            const RowOutcome apart =
                lookUpRow(prepareRowAddress(c.book, u""), tokens, context, Pass::first, 2);
            EXPECT_EQ(first.route, Route::lot);
            EXPECT_EQ(shown(first.request), shown(apart.request));
        }
    }
}

struct Share {
    int asked = 0;
    int right = 0;
    std::vector<std::string> misses;
    std::map<std::string, std::pair<int, int>> byKind;  // asked, right
    double percent() const { return asked ? 100.0 * right / asked : 0; }
};

// Every place of the book with a record of its own, written in its 2026 name, read with the
// book dated as it is (after) and with the book dated 2026 (before: no change is read back).
Share renamedPlacesFindThemselves(RealBook& book, TextView dataDate,
                                  Written form = Written::apart) {
    LoadedBook loaded = book.loaded;
    loaded.book.dataDate = Text(dataDate);
    BookIndex index(loaded.book);
    SearchContext context(loaded, index);
    Share share;
    AddressTokens tokens;
    for (const Text& record : loaded.book.records) {
        const std::vector<Text> f = recordFields(record);
        if (f.size() < 8 || !f[5].empty() || !f[6].empty()) continue;
        if (f[3].find(u"사서함") != Text::npos || f[4] == u"사서함") continue;
        const Text place = placeOfRecord(f);
        const TodaysName today = placeInTodaysNames(place, book.loaded.book.dataDate);
        if (today.name == place) continue;
        const Text line = writtenAs(today.name, form);
        const RowOutcome o =
            lookUpRow(prepareRowAddress(line, u""), tokens, context, Pass::first, 2);
        ++share.asked;
        const bool right = o.postcodeFound && o.postcode == f[0];
        for (const std::string& kind : std::set(today.kinds.begin(), today.kinds.end())) {
            ++share.byKind[kind].first;
            if (right) ++share.byKind[kind].second;
        }
        if (right)
            ++share.right;
        else if (share.misses.size() < 10)
            share.misses.push_back(utf16ToUtf8(line) + " → " + utf16ToUtf8(o.postcode) + ", not " +
                                   utf16ToUtf8(f[0]));
    }
    return share;
}

TEST(BookNames, EveryRenamedPlaceOfTheBookFindsItself) {
    const Share before = renamedPlacesFindThemselves(book2015(), u"2026-07-02");
    const Share after = renamedPlacesFindThemselves(book2015(), book2015().loaded.book.dataDate);
    std::printf(
        "renamed places with their own record: before %d of %d (%.2f%%), after %d of %d "
        "(%.2f%%)\n",
        before.right, before.asked, before.percent(), after.right, after.asked, after.percent());
    // What stays apart: a newer name the book files as another place of the district
    // (안양시 동안구 관양동, 의정부시 가능동), read as that place.
    for (const auto& [kind, counts] : after.byKind)
        std::printf("  %-20s before %5d, after %5d of %5d\n", kind.c_str(),
                    before.byKind.at(kind).second, counts.second, counts.first);
    for (const std::string& miss : after.misses) std::printf("  %s\n", miss.c_str());
    RecordProperty("renamedOwnRecordPercent", std::to_string(after.percent()));
    EXPECT_GT(after.asked, 1000);
    EXPECT_GE(after.percent(), 99.0);
}

// The same places written glued as office lists write them.
TEST(BookNames, EveryRenamedPlaceOfTheBookWrittenGluedFindsItself) {
    const TextView date = book2015().loaded.book.dataDate;
    for (const Written form : {Written::provinceGlued, Written::townGlued}) {
        const char* name = form == Written::provinceGlued ? "province" : "town";
        const Share before = renamedPlacesFindThemselves(book2015(), u"2026-07-02", form);
        const Share after = renamedPlacesFindThemselves(book2015(), date, form);
        std::printf(
            "renamed places, the district glued to the %s: before %d of %d (%.2f%%), after %d "
            "of %d (%.2f%%)\n",
            name, before.right, before.asked, before.percent(), after.right, after.asked,
            after.percent());
        for (const std::string& miss : after.misses) std::printf("  %s\n", miss.c_str());
        RecordProperty(std::string("renamedGluedTo_") + name + "_percent",
                       std::to_string(after.percent()));
        EXPECT_GT(after.asked, 1000);
        EXPECT_GE(after.percent(), 99.0);
    }
}

}  // namespace
}  // namespace mailora::testing
