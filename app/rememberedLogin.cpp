/*
 * Loads and stores the login a user asked to keep, split between a registry value for the id and
 * the keyring for the password. Loading also moves an old registry password into the keyring, so
 * the first load after an upgrade both reads and writes.
 */
#include "app/rememberedLogin.h"

#include "app/shiftCipher.h"
#include "store/registry.h"
#include "store/textTrim.h"

namespace mailora {
namespace {

const QString key() {
    return QString::fromLatin1(loginKey);
}
const QString entry() {
    return QString::fromLatin1(passwordEntry);
}

}  // namespace

RememberedLogin LoginMemory::load() {
    if (!regKeyExists(RegRoot::currentUser, key())) regCreateKey(RegRoot::currentUser, key());
    RememberedLogin login;
    login.id = regReadValue(RegRoot::currentUser, key(), QStringLiteral("id")).toText();

    const QString oldStored =
        regReadValue(RegRoot::currentUser, key(), QStringLiteral("pw")).toText();
    // An old registry password takes precedence over the keyring's entry. It is cleared only once
    // the keyring has accepted it, so a refusal leaves it for the next load.
    if (!oldStored.isEmpty()) {
        login.password = shiftDecode(oldStored);
        if (keyring_.write(entry(), login.password))
            regWriteText(RegRoot::currentUser, key(), QStringLiteral("pw"), QString());
    } else if (const auto kept = keyring_.read(entry())) {
        login.password = *kept;
    }
    // The ticks are not stored; they follow from whether a value was found.
    login.saveId = !login.id.isEmpty();
    login.savePassword = !login.password.isEmpty();
    return login;
}

void LoginMemory::save(const QString& id, const QString& password, bool saveId, bool savePassword) {
    regWriteText(RegRoot::currentUser, key(), QStringLiteral("id"), saveId ? id : QString());
    const QString trimmed = trimBlanks(password);
    // A password of nothing but blanks is treated as none and removes the entry.
    if (savePassword && !trimmed.isEmpty())
        keyring_.write(entry(), trimmed);
    else
        keyring_.remove(entry());
    regWriteText(RegRoot::currentUser, key(), QStringLiteral("pw"), QString());
}

}  // namespace mailora
