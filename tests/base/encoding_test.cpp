/*
 * Checks the decoding of CP949 bytes to UTF-16 where the input is broken, above all around a byte
 * pair the converter refuses. Valid text must come through unchanged, and a byte that cannot be
 * decoded becomes one U+FFFD without taking its neighbours along.
 */
#include "base/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace mailora::testing {
namespace {

// A2 E8 is a pair that glibc's converter refuses after taking both bytes; the byte after it must
// still be decoded.
TEST(Cp949ToUtf16, EveryByteIsDecodedOrReplacedOnce) {
    // In "\xB0 \xC1\xDF" the lone lead byte becomes U+FFFD, the blank survives and the next pair
    // gives 중. Some literals are split before a or b because a hex escape would otherwise take
    // that letter as another digit.
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "100-011^", u"100-011^"},
        {"hangul and a two-byte sign", "\xC1\xDF\xB1\xB8\xA2\xE6", u"중구€"},
        {"refused pair at the end", " \xA2\xE8", u" \uFFFD\uFFFD"},
        {"refused pair alone", "\xA2\xE8", u"\uFFFD\uFFFD"},
        {"refused pair before CR LF", "\xA2\xE8\r\n", u"\uFFFD\uFFFD\r\n"},
        {"refused pair before ASCII",
         "\xA2\xE8"
         "b",
         u"\uFFFD\uFFFDb"},
        {"lead byte at the end", "a\xB0", u"a\uFFFD"},
        {"lead byte before a blank", "\xB0 \xC1\xDF", u"\uFFFD 중"},
        {"bytes that start nothing",
         "\x80\xFF"
         "a",
         u"\uFFFD\uFFFDa"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp949ToUtf16(c.bytes), c.text) << c.what;
}

TEST(Cp949ToUtf16, TwoBookRecordsAroundARefusedPairStayTwoLines) {
    EXPECT_EQ(cp949ToUtf16("100-011^\xA2\xE8\r\n100-012^"), u"100-011^\uFFFD\uFFFD\r\n100-012^");
}

TEST(Cp949ToUtf16, LongTextWithARefusedPairKeepsEverythingAroundIt) {
    std::string bytes;
    std::u16string text;
    for (int i = 0; i < 3000; ++i) {
        bytes += "\xC1\xDF";
        text += u"중";
    }
    // The copy is taken before the pair is added, so the same 3000 characters stand on both sides
    // of it.
    const std::string tail = bytes;
    const std::u16string tailText = text;
    bytes += "a\xA2\xE8\r\n" + tail;
    text += u"a\uFFFD\uFFFD\r\n" + tailText;
    const std::u16string decoded = cp949ToUtf16(bytes);
    // A plain comparison keeps a failure from printing thousands of characters. The excerpt from
    // 2995 shows five 중, the five units around the pair and two 중 after them.
    EXPECT_TRUE(decoded == text) << "near the pair: " << utf16ToUtf8(decoded.substr(2995, 12));
}

}  // namespace
}  // namespace mailora::testing
