/*
 * Tests the shift cipher, the program's version texts and the remembered login. The login tests
 * run on the fixture's private registry and a MemoryKeyring, and look at both stores directly as
 * well as through LoginMemory, so they pin where each part is kept: the id in the registry, the
 * password in the keyring. An old shifted password in the registry value pw is the case that
 * crosses between the two.
 */
#include <gtest/gtest.h>

#include "app/programState.h"
#include "app/rememberedLogin.h"
#include "app/shiftCipher.h"
#include "store/registry.h"
#include "tests/app/appFixture.h"

namespace mailora::testing {
namespace {

const QString key = QString::fromLatin1(loginKey);

// Each character drops by its distance from the end, counting the last as 1: a is 97 - 3 = 94, b
// is 98 - 2 = 96, c is 99 - 1 = 98.
TEST(ShiftCipher, AbcShiftsDownByItsDistanceFromTheEnd) {
    const QString encoded = shiftEncode(QStringLiteral("abc"));
    ASSERT_EQ(encoded.size(), 3);
    EXPECT_EQ(encoded[0].unicode(), 94);
    EXPECT_EQ(encoded[1].unicode(), 96);
    EXPECT_EQ(encoded[2].unicode(), 98);
    EXPECT_EQ(encoded, QStringLiteral("^`b"));
    EXPECT_EQ(shiftDecode(encoded), QStringLiteral("abc"));
}

TEST(ShiftCipher, EncodingTrimsBlanksAndHangulComesBack) {
    EXPECT_EQ(shiftDecode(shiftEncode(QStringLiteral("  pass word "))),
              QStringLiteral("pass word"));
    // Trimming comes first, so a text of blanks alone encodes to nothing.
    EXPECT_EQ(shiftEncode(QStringLiteral("   ")), QString());
    EXPECT_EQ(shiftDecode(shiftEncode(QStringLiteral("비밀번호"))), QStringLiteral("비밀번호"));
}

TEST(ProgramState, OsTextIsTheKernelTypeAndMajorMinor) {
    struct Case {
        const char* type;
        const char* version;
        const char* text;
    };
    // Anything after the minor number is cut, and a version without one gets ".0", as 14 becomes
    // 14.0.
    const Case cases[] = {{"linux", "6.1.0-18-amd64", "Linux 6.1"},
                          {"linux", "5.15", "Linux 5.15"},
                          {"freebsd", "14", "Freebsd 14.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(osVersionTextOf(QLatin1String(c.type), QLatin1String(c.version)),
                  QLatin1String(c.text));
    // This reads the running system, so the test passes only on Linux.
    EXPECT_TRUE(systemOsVersionText().startsWith(QStringLiteral("Linux ")));
    ProgramState state;
    EXPECT_EQ(state.caption(), QStringLiteral("Mailora 8.1 — LibreOffice Calc"));
}

class LoginMemoryTest : public AppTest {};

TEST_F(LoginMemoryTest, AnAllDigitIdKeepsItsZerosAndThePasswordGoesToTheKeyring) {
    MemoryKeyring keyring;
    LoginMemory memory(keyring);
    memory.save(QStringLiteral("0123"), QStringLiteral(" secret "), true, true);
    // The kind matters here: regWriteValue would store 0123 as the number 123 and lose the zero.
    const RegValue id = regReadValue(RegRoot::currentUser, key, QStringLiteral("id"));
    EXPECT_EQ(id.kind, RegValue::Kind::text);
    EXPECT_EQ(id.text, QStringLiteral("0123"));
    // toText is empty for a missing value and for an empty text alike, so either way of clearing
    // pw passes.
    EXPECT_EQ(regReadValue(RegRoot::currentUser, key, QStringLiteral("pw")).toText(), QString());
    EXPECT_EQ(keyring.entries.value(QString::fromLatin1(passwordEntry)), QStringLiteral("secret"));

    const RememberedLogin login = memory.load();
    EXPECT_EQ(login.id, QStringLiteral("0123"));
    EXPECT_EQ(login.password, QStringLiteral("secret"));
    EXPECT_TRUE(login.saveId);
    EXPECT_TRUE(login.savePassword);
}

TEST_F(LoginMemoryTest, UntickedBoxesForgetTheIdAndThePassword) {
    MemoryKeyring keyring;
    LoginMemory memory(keyring);
    memory.save(QStringLiteral("kim"), QStringLiteral("secret"), true, true);
    // The first save fills both stores, so the checks below prove that the second one erases them.
    memory.save(QStringLiteral("kim"), QStringLiteral("secret"), false, false);
    const RememberedLogin login = memory.load();
    EXPECT_EQ(login.id, QString());
    EXPECT_EQ(login.password, QString());
    EXPECT_FALSE(login.saveId);
    EXPECT_FALSE(login.savePassword);
    EXPECT_TRUE(keyring.entries.isEmpty());
}

TEST_F(LoginMemoryTest, AnOldShiftedPasswordMovesToTheKeyring) {
    regWriteText(RegRoot::currentUser, key, QStringLiteral("id"), QStringLiteral("kim"));
    regWriteText(RegRoot::currentUser, key, QStringLiteral("pw"),
                 shiftEncode(QStringLiteral("abc")));
    MemoryKeyring keyring;
    LoginMemory memory(keyring);
    // Loading is what moves the password: it decodes pw, writes the keyring entry and clears pw,
    // with no save in between.
    const RememberedLogin login = memory.load();
    EXPECT_EQ(login.password, QStringLiteral("abc"));
    EXPECT_TRUE(login.savePassword);
    EXPECT_EQ(keyring.entries.value(QString::fromLatin1(passwordEntry)), QStringLiteral("abc"));
    EXPECT_EQ(regReadValue(RegRoot::currentUser, key, QStringLiteral("pw")).toText(), QString());
}

TEST_F(LoginMemoryTest, WithoutAKeyringAnOldPasswordIsUsedButLeftInPlace) {
    const QString stored = shiftEncode(QStringLiteral("abc"));
    regWriteText(RegRoot::currentUser, key, QStringLiteral("pw"), stored);
    MemoryKeyring keyring;
    // With answers false, write returns false and read gives nothing, so the registry copy is the
    // only one.
    keyring.answers = false;
    LoginMemory memory(keyring);
    EXPECT_EQ(memory.load().password, QStringLiteral("abc"));
    EXPECT_EQ(regReadValue(RegRoot::currentUser, key, QStringLiteral("pw")).toText(), stored);
    // Saving clears pw even though the keyring takes nothing and the password box is ticked.
    memory.save(QStringLiteral("kim"), QStringLiteral("abc"), true, true);
    EXPECT_EQ(regReadValue(RegRoot::currentUser, key, QStringLiteral("pw")).toText(), QString());
}

TEST_F(LoginMemoryTest, AMissingKeyIsCreatedAndReadsEmpty) {
    MemoryKeyring keyring;
    LoginMemory memory(keyring);
    const RememberedLogin login = memory.load();
    // The fixture starts with an empty registry, so it is load that has created the key.
    EXPECT_TRUE(regKeyExists(RegRoot::currentUser, key));
    EXPECT_TRUE(login.id.isEmpty());
    EXPECT_FALSE(login.saveId);
}

}  // namespace
}  // namespace mailora::testing
