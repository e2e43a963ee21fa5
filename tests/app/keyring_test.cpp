/*
 * Takes a password through write, read and removal in the desktop's secret service, then checks
 * that without a keyring the calls fail quietly. The two tests expect opposite answers from
 * available(), so each needs its own environment.
 */
#include "app/systemKeyring.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace mailora::testing {
namespace {

TEST(SecretService, APasswordIsKeptReadBackAndRemoved) {
    SystemKeyring keyring(QStringLiteral("Mailora test"));
    ASSERT_TRUE(keyring.available()) << "gnome-keyring-daemon must answer on the session bus";
    // A fresh name keeps entries of earlier runs out of the way; the first read must find nothing.
    const QString name = QUuid::createUuid().toString();
    EXPECT_EQ(keyring.read(name), std::nullopt);
    EXPECT_TRUE(keyring.write(name, QStringLiteral("비밀 번호")));
    EXPECT_EQ(keyring.read(name), QStringLiteral("비밀 번호"));
    keyring.remove(name);
    EXPECT_EQ(keyring.read(name), std::nullopt);
}

TEST(NoKeyring, NothingIsKeptAndNothingHangs) {
    SystemKeyring keyring(QStringLiteral("Mailora test"), std::chrono::seconds(5));
    EXPECT_FALSE(keyring.available());
    EXPECT_FALSE(keyring.write(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(keyring.read(QStringLiteral("x")), std::nullopt);
}

}  // namespace
}  // namespace mailora::testing
