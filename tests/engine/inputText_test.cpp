#include <gtest/gtest.h>

#include "engine/inputText.h"
#include "engine/rowLookup.h"
#include "tests/engine/bookFixture.h"
#include "tests/engine/tokenFixture.h"

using namespace std::string_literals;

namespace mailora::testing {
namespace {

TEST(PlainInputText, BringsCellCharactersToThePlainForms) {
    struct Case {
        std::u16string in, out;
    };
    const std::vector<Case> cases{
        {u"성내1동 １１１－３", u"성내1동 111-3"},
        {u"ＡＰＴ　１０１동", u"APT 101동"},
        {u"111‐3 111–3 111—3 111―3 111−3 111ー3", u"111-3 111-3 111-3 111-3 111-3 111-3"},
        {u"서울\t중구\0세종대로\r\n110"s, u"서울 중구 세종대로  110"},
        {u"서울\u00A0중구\u3000세종대로", u"서울 중구 세종대로"},
        {u"(서울 종로구 청운동)", u"서울 종로구 청운동"},
        {u"  (서울 종로구 청운동) ", u"서울 종로구 청운동"},
        {u"(주)한진 (본사)", u"(주)한진 (본사)"},  // two bracket pairs: not one enclosing pair
        {u"서울 중구 (충무로1가)", u"서울 중구 (충무로1가)"},
        {u"서울, 종로구,청운동", u"서울  종로구 청운동"},
        {u"인천 남구 도화2,3동", u"인천 남구 도화2,3동"},
        // Decomposed syllables (with and without a final consonant) are composed; a syllable
        // followed by a lone final consonant takes it.
        {u"\u1109\u1165\u110B\u116E\u11AF \u1100\u1161\u11BC\u1102\u1161\u11B7\u1100\u116E",
         u"서울 강남구"},
        {u"\uC11C\u11AF", u"설"},
        {u"\u1109\u1165\u110B\u116E\u11AF 12-3", u"서울 12-3"},
        // Zero-width characters, the byte-order mark and direction marks are dropped.
        {u"\uFEFF서울\u200B 중구\u200E\u202A명동\u202C\u2066\u2069\u00AD", u"서울 중구명동"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(plainInputText(c.in), c.out) << show(c.in);
}

// Rows written with characters of other input methods find what their plain forms find, and a
// match filed under another province than the one named is no result.
TEST(RowLookup, CellCharactersAndTheNamedProvinceOnTheRealBook) {
    const LoadedBook loaded = readPostcodeBook(realBookDir());
    const BookIndex index(loaded.book);
    SearchContext context(loaded, index);
    auto lookUp = [&](std::u16string_view address) {
        AddressTokens tokens;
        return lookUpRow(prepareRowAddress(address, u""), tokens, context);
    };
    const std::vector<std::pair<std::u16string, std::u16string>> sameAs{
        {u"서울 강동구 성내1동 １１１－３", u"서울 강동구 성내1동 111-3"},
        {u"(서울 종로구 청운동)", u"서울 종로구 청운동"},
        {u"서울, 종로구, 청운동", u"서울 종로구 청운동"},
        {u"서울\t종로구\u3000청운동", u"서울 종로구 청운동"},
        // As files made on some systems carry it: decomposed, with invisible marks.
        {u"\u1109\u1165\u110B\u116E\u11AF \u1100\u1161\u11BC\u1103\u1169\u11BC\u1100\u116E "
         u"\u1109\u1165\u11BC\u1102\u1162"
         u"1\u1103\u1169\u11BC 111-3",
         u"서울 강동구 성내1동 111-3"},
        {u"\u200F서울 \u200B종로구 청운동\uFEFF", u"서울 종로구 청운동"},
    };
    for (const auto& [written, plain] : sameAs) {
        const RowOutcome a = lookUp(written), b = lookUp(plain);
        EXPECT_EQ(a.route, b.route) << show(written);
        EXPECT_EQ(a.postcode, b.postcode) << show(written);
        EXPECT_EQ(a.mark, b.mark) << show(written);
        EXPECT_EQ(a.request, b.request) << show(written);
    }
    // Found in Jeonju and in Seoul's 중구 before the province was checked.
    const RowOutcome stray = lookUp(u"서울 a a");
    EXPECT_FALSE(stray.postcodeFound);
    EXPECT_EQ(stray.mark, mark::notFound);
    EXPECT_EQ(lookUp(u"대구 중구 남산동 101동 202호").postcode.substr(0, 1), u"7");
    EXPECT_EQ(lookUp(u"인천 중구 인현동 101동 202호").postcode.substr(0, 1), u"4");
}

}  // namespace
}  // namespace mailora::testing
