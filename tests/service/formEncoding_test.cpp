/*
 * Pins the bytes of posted forms: values are percent-encoded from their code page bytes, not from
 * UTF-8, first one by one and then inside the two whole bodies, where field order counts too.
 */
#include "service/formEncoding.h"

#include <gtest/gtest.h>

#include "service/serviceForms.h"

namespace mailora::testing {
namespace {

TEST(FormEncoding, EncodesCodePageBytes) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    const Case cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"-_.*", "-_.*"},
        {"a b", "a+b"},
        {"~!|^&=+%/", "%7E%21%7C%5E%26%3D%2B%25%2F"},
        {"서울", "%BC%AD%BF%EF"},
        {"똠", "%8Cc"},  // a UHC syllable; its trail byte is the letter c and stays as it is
        {"\r\n", "%0D%0A"},
        {"é😀x", "%3F%3Fx"},  // no code page form: "?" as the platform sends it
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formEncode(QString::fromUtf8(c.value)), QByteArray(c.encoded));
    }
}

TEST(FormEncoding, AddressRequestBody) {
    // The time holds a space, colons and Hangul, so the body's last field matches only if it went
    // through the same encoding as the others.
    const QString time = QStringLiteral("2015-07-01 오후 3:04:05");
    const QByteArray body = addressRequestForm(
        QStringLiteral("abc"), 2,
        QStringLiteral("12|서울|서대문구|북가좌동||317|12|0|7^13|서울|중구||세종대로|110|||^"),
        time);
    EXPECT_TRUE(body.startsWith("id=abc&cnt=2&gil=12%7C%BC%AD%BF%EF%7C")) << body.constData();
    EXPECT_TRUE(body.endsWith("&time=" + formEncode(time))) << body.constData();
    EXPECT_FALSE(body.contains("pw="));
}

TEST(FormEncoding, HandshakeBodyInItsOrder) {
    const QByteArray body =
        handshakeForm({QStringLiteral("홍 길동"), QStringLiteral("p&w"), QStringLiteral("v8.1"),
                       QStringLiteral("넥셀"), QStringLiteral("Linux 6.1"), QStringLiteral("t")});
    // A space in the id turns into "+", while the "&" inside the password turns into %26; left
    // bare, it would end the pw field after "p".
    EXPECT_EQ(body, QByteArray("id=%C8%AB+%B1%E6%B5%BF&pw=p%26w&pVer=v8.1&xVer=%B3%D8%BC%BF&"
                               "osVer=Linux+6.1&time=t"));
}

}  // namespace
}  // namespace mailora::testing
