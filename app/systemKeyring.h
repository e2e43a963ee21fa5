#pragma once
// The system keyring through QtKeychain (the Secret Service on Linux), with no fallback into a
// file. Each call waits for its answer in a local event loop, up to a limit.

#include <chrono>
#include <optional>

#include "app/passwordKeyring.h"

namespace mailora {

class SystemKeyring : public PasswordKeyring {
  public:
    explicit SystemKeyring(QString service = QStringLiteral("Mailora"),
                           std::chrono::milliseconds limit = std::chrono::seconds(10));

    bool available() override;
    std::optional<QString> read(const QString& name) override;
    bool write(const QString& name, const QString& password) override;
    void remove(const QString& name) override;

  private:
    QString service_;
    std::chrono::milliseconds limit_;
    std::optional<bool> available_;
};

}  // namespace mailora
