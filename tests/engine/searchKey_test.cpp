/*
 * Pins down how a search key splits its joined form into fields at ^ and how the two ways of
 * building one agree. The first test reads the parts of a key, the second compares keys built from
 * district and town with keys built from joined text, and the third changes a key at its end. A
 * separator is kept even beside an empty field, so the positions of district and town are not
 * lost.
 */
#include "engine/searchKey.h"

#include <gtest/gtest.h>

#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

TEST(SearchKey, ReadsItsFieldsFromTheJoinedForm) {
    struct Case {
        const char16_t* joined;
        size_t fields;
        const char16_t* district;
        const char16_t* afterDistrict;
        bool endsInBoundary;
        const char16_t* lastNamed;
    } cases[] = {
        {u"", 0, u"", u"", false, u""},
        {u"중구", 1, u"중구", u"중구", false, u"중구"},
        {u"강남구^개포동", 2, u"강남구", u"개포동", false, u"개포동"},
        {u"고양시^", 2, u"고양시", u"", true, u"고양시"},
        {u"^가람동", 2, u"", u"가람동", false, u"가람동"},
        {u"세종^^가람동", 3, u"세종", u"^가람동", false, u"가람동"},
        {u"사서함^12", 2, u"사서함", u"12", false, u"12"},
        {u"중구^충무로1가^", 3, u"중구", u"충무로1가^", true, u"충무로1가"},
    };
    for (const Case& c : cases) {
        const SearchKey key{TextView(c.joined)};
        const std::string at = show(c.joined);
        EXPECT_EQ(key.joined(), Text(c.joined)) << at;
        EXPECT_EQ(key.fieldCount(), c.fields) << at;
        // The empty key counts 0 fields and a lone 중구 counts 1, so neither has a boundary; 고양시^
        // counts 2 although its second field is empty.
        EXPECT_EQ(key.hasBoundary(), c.fields > 1) << at;
        EXPECT_EQ(show(key.district()), show(c.district)) << at;
        EXPECT_EQ(show(key.afterDistrict()), show(c.afterDistrict)) << at;
        EXPECT_EQ(key.endsInBoundary(), c.endsInBoundary) << at;
        EXPECT_EQ(show(key.lastNamedField()), show(c.lastNamed)) << at;
    }
}

TEST(SearchKey, BuiltFromDistrictAndTownEqualsItsJoinedForm) {
    struct Case {
        const char16_t* district;
        const char16_t* town;
        const char16_t* joined;
    } cases[] = {
        {u"강남구", u"개포동", u"강남구^개포동"},
        {u"고양시", u"", u"고양시^"},
        {u"", u"가람동", u"^가람동"},
        {u"", u"", u"^"},
        // A separator typed in an address is a field boundary like any other.
        {u"중구", u"충무로^1가", u"중구^충무로^1가"},
        {u"세종", u"^가람동", u"세종^^가람동"},
    };
    for (const Case& c : cases) {
        const SearchKey key(TextView(c.district), TextView(c.town));
        EXPECT_EQ(key, SearchKey(TextView(c.joined))) << show(c.joined);
        EXPECT_TRUE(key.hasBoundary()) << show(c.joined);
    }
    const SearchKey typed(u"중구", u"충무로^1가");
    // The town's own separator adds a field: 중구, 충무로 and 1가 make three.
    EXPECT_EQ(typed.fieldCount(), 3u);
    EXPECT_EQ(show(typed.afterDistrict()), show(u"충무로^1가"));
    EXPECT_EQ(show(typed.lastNamedField()), show(u"1가"));
}

TEST(SearchKey, AppendAndDropWorkOnTheLastField) {
    SearchKey key(u"", u"서울중앙우체국");
    key.append(u"사서함");
    EXPECT_EQ(key.joined(), Text(u"^서울중앙우체국사서함"));
    key = SearchKey(u"중구", u"충무로1가");
    key.dropLastChar();
    EXPECT_EQ(key, SearchKey(u"중구", u"충무로1"));
    key = SearchKey(u"고양시", u"");
    // With an empty town the last character is the separator itself: 고양시^ becomes 고양시, and the key
    // no longer has a boundary.
    key.dropLastChar();
    EXPECT_FALSE(key.hasBoundary());
    EXPECT_EQ(show(key.district()), show(u"고양시"));
}

}  // namespace
}  // namespace mailora::testing
