#pragma once
// The accounts the stand-in service accepts.

#include <QHash>
#include <QString>

namespace mailora::standin {

class Accounts {
  public:
    // One "id<TAB>password" per line (UTF-8); blank lines and lines starting with "#" are
    // skipped. Throws Failure for a file that cannot be read or a line without a tab.
    static Accounts fromFile(const QString& path);
    // "ID:PASSWORD", the demo account used when no accounts file is given.
    static Accounts demo(const QString& idColonPassword);

    bool knows(const QString& id) const { return passwords_.contains(id); }
    bool accepts(const QString& id, const QString& password) const;
    int size() const { return static_cast<int>(passwords_.size()); }

  private:
    QHash<QString, QString> passwords_;
};

}  // namespace mailora::standin
