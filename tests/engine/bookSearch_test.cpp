/*
 * Checks the indexed search over a book against a plain linear scan, which serves as the
 * reference. Both are built over the same book, asked the same keys, and must return the same
 * record numbers in the same order. One run takes its keys from the real book, one from generated
 * records, and a small book pins down how a visitor stops the search.
 */
#include "engine/bookSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tests/engine/bookFixture.h"
#include "tests/support/addressSamples.h"

namespace mailora::testing {
namespace {

// Keys of the shapes the matchers search for, taken from the book itself.
std::vector<Text> keysFrom(const PostcodeBook& book) {
    std::set<Text> keys;
    // Records are numbered from 1. Taking each 29th spreads the keys over the book without asking
    // for all of them.
    for (int i = 1; i <= book.count(); i += 29) {
        std::vector<Text> f = recordFields(book.record(i));
        if (f.size() < 7) continue;
        Text districtTown = f[2] + u"^" + f[3];
        keys.insert(districtTown);
        // The joining ^ means the text is never empty, so size() - 1 cannot wrap. 강남구^신사동 gives
        // the stem 강남구^신사.
        keys.insert(districtTown.substr(0, districtTown.size() - 1));  // stem
        if (!f[4].empty()) keys.insert(u"^" + f[4] + u"^");            // village field
        if (!f[6].empty()) {
            keys.insert(f[6]);  // building with its block list
            keys.insert(f[6].substr(0, std::min<size_t>(4, f[6].size())));
        }
        if (f[3].find(u"사서함") != Text::npos) keys.insert(f[3]);
        keys.insert(f[1].substr(0, 1));  // one character
    }
    // Fixed edge cases: separators alone, single characters, words meant to be absent and the
    // empty key.
    for (const char16_t* k : {u"사서함", u"사서함^1", u"국사서함", u"^^", u"∼", u"(", u"1", u"^",
                              u"서울^", u"구^", u"없는동네^", u"똠", u"ZZ", u"QQ^QQ", u""})
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

TEST(BookIndex, AnswersExactlyAsTheLinearScanOnTheRealBook) {
    LoadedBook loaded = readPostcodeBook(realBookDir("book-2015"));
    LinearScan linear(loaded.book);
    BookIndex index(loaded.book);
    std::vector<Text> keys = keysFrom(loaded.book);
    ASSERT_GT(keys.size(), 2000u);
    size_t nonEmpty = 0;
    for (const Text& key : keys) {
        std::vector<int> expected = linear.recordsContaining(key);
        ASSERT_EQ(index.recordsContaining(key), expected) << "key of length " << key.size();
        nonEmpty += !expected.empty();
    }
    EXPECT_GT(nonEmpty, keys.size() / 2);  // the keys do find records
}

// More distinct characters than pairs can have lists of their own: pairs share hashed lists, and
// a shared list holds records that lack the pair asked for.
TEST(BookIndex, AnswersExactlyAsTheLinearScanWhenPairsShareLists) {
    constexpr int syllables = 2100;
    uint32_t state = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same book and keys on each run, so a
    // failure can be repeated. The shift drops the low bits, which repeat after short cycles in
    // such a generator.
    auto below = [&](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    // Half the syllables come from a few common ones, so that some pair lists are long.
    auto syllable = [&] {
        return static_cast<char16_t>(u'가' + (below(2) ? below(40) : below(syllables)));
    };
    PostcodeBook book;
    for (int i = 0; i < 8000; ++i) {
        Text r = numberText(100000 + i) + u"^";
        const uint32_t length = 6 + below(9);
        // One position in the middle becomes a separator: with length 9, j == 4 is ^, with four
        // syllables on either side.
        for (uint32_t j = 0; j < length; ++j) r += j == length / 2 ? u'^' : syllable();
        book.records.push_back(r + u"^");
    }
    std::set<char16_t> distinct;
    for (const Text& r : book.records) distinct.insert(r.begin(), r.end());
    ASSERT_GT(distinct.size(), 2048u);

    // The last key is the syllable just past the generated range, so no record can hold it.
    std::set<Text> keys = {u"", u"^", u"^^", Text(1, static_cast<char16_t>(u'가' + syllables))};
    for (int k = 0; k < syllables; k += 7) keys.insert(Text(1, static_cast<char16_t>(u'가' + k)));
    for (int i = 0; i < 3000; ++i) keys.insert({syllable(), syllable()});  // mostly absent
    for (int i = 0; i < 3000; ++i) {
        const Text& r = book.records[below(book.records.size())];
        const size_t length = 2 + below(5);
        // A record has at least 8 characters and length is at most 6, so the subtraction cannot
        // wrap and the piece always fits.
        Text key = r.substr(below(r.size() - length + 1), length);
        keys.insert(key);
        key.back() = syllable();  // usually absent, its leading pairs present
        keys.insert(key);
    }

    LinearScan linear(book);
    BookIndex index(book);
    size_t found = 0, absent = 0;
    for (const Text& key : keys) {
        std::vector<int> expected = linear.recordsContaining(key);
        ASSERT_EQ(index.recordsContaining(key), expected) << "key of length " << key.size();
        (expected.empty() ? absent : found) += 1;
    }
    // Both counts need a floor, or the comparison could pass on keys that nearly all hit or nearly
    // all miss.
    EXPECT_GT(found, 1000u);
    EXPECT_GT(absent, 1000u);
}

TEST(BookIndex, StopsWhenTheVisitorSaysSo) {
    PostcodeBook book = bookOf({u"1^가나^", u"2^가나다^", u"3^나다^", u"4^가나^"});
    BookIndex index(book);
    LinearScan linear(book);
    for (const BookSearch* s :
         {static_cast<const BookSearch*>(&index), static_cast<const BookSearch*>(&linear)}) {
        std::vector<int> seen;
        // Returning true asks for the next record and false ends the walk. Record 1 returns true
        // and record 2 false, so record 4 is not visited although it also holds 가나.
        s->forEachContaining(u"가나", [&](int n, const Text& r) {
            EXPECT_EQ(r, book.record(n));
            seen.push_back(n);
            return seen.size() < 2;
        });
        EXPECT_EQ(seen, (std::vector<int>{1, 2}));
        EXPECT_EQ(s->recordsContaining(u"나다^"), (std::vector<int>{2, 3}));
        EXPECT_EQ(s->recordsContaining(u"다"), (std::vector<int>{2, 3}));
        // Record 2 has both characters, but with 나 between them; a match needs them side by side.
        EXPECT_EQ(s->recordsContaining(u"가다"), std::vector<int>{});
        EXPECT_EQ(s->recordsContaining(u"").size(), 4u);
    }
}

}  // namespace
}  // namespace mailora::testing
