#pragma once
// Where a remembered password is kept: the system keyring (Secret Service), never a file.

#include <QString>
#include <optional>

namespace mailora {

class PasswordKeyring {
  public:
    virtual ~PasswordKeyring() = default;
    // Whether a keyring service answers at all.
    virtual bool available() = 0;
    // The password kept under this name; nullopt when there is none or no keyring answers.
    virtual std::optional<QString> read(const QString& name) = 0;
    // False when the keyring refused or does not answer.
    virtual bool write(const QString& name, const QString& password) = 0;
    virtual void remove(const QString& name) = 0;
};

}  // namespace mailora
