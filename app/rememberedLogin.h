#pragma once
// The remembered login: the id in the registry value id, exactly as typed; the password in the
// system keyring, so the registry value pw stays empty. A pw left by an older installation is
// read, moved to the keyring and cleared.

#include <QString>

#include "app/passwordKeyring.h"

namespace mailora {

inline constexpr char loginKey[] = "Software\\Addrix Enterprise\\Addrix\\Default";
// The keyring entry of the remembered password.
inline constexpr char passwordEntry[] = "password";

struct RememberedLogin {
    QString id;
    QString password;
    bool saveId = false;        // ticked when an id is remembered
    bool savePassword = false;  // ticked when a password is remembered
};

class LoginMemory {
  public:
    explicit LoginMemory(PasswordKeyring& keyring) : keyring_(keyring) {}

    // Creates the key when missing. Without a keyring, an old pw is used but left in place.
    RememberedLogin load();
    // After an accepted login: the id when saveId, else empty; the password into the keyring when
    // savePassword, else out of it. pw is written empty either way.
    void save(const QString& id, const QString& password, bool saveId, bool savePassword);
    bool keyringAvailable() { return keyring_.available(); }

  private:
    PasswordKeyring& keyring_;
};

}  // namespace mailora
