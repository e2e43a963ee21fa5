#include "tools/standin/accounts.h"

#include <QFile>

#include "base/failure.h"

namespace mailora::standin {

Accounts Accounts::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(failure::fileNotFound, "cannot read the accounts file " + path.toStdString());
    }
    Accounts accounts;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // -1 means no tab and 0 an empty id; both are refused. Only the first tab splits, so a
        // password may be empty or hold tabs.
        if (tab <= 0) {
            throw Failure(failure::badFileFormat, path.toStdString() + " line " +
                                                      std::to_string(lineNumber) +
                                                      ": expected id<TAB>password");
        }
        // An id listed twice keeps the password of its later line.
        accounts.passwords_.insert(line.left(tab), line.mid(tab + 1));
    }
    return accounts;
}

Accounts Accounts::demo(const QString& idColonPassword) {
    const qsizetype colon = idColonPassword.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        throw Failure(failure::usageError, "--demo-account must read ID:PASSWORD");
    }
    Accounts accounts;
    accounts.passwords_.insert(idColonPassword.left(colon), idColonPassword.mid(colon + 1));
    return accounts;
}

bool Accounts::accepts(const QString& id, const QString& password) const {
    // The iterator tells an unknown id from one with an empty password.
    const auto it = passwords_.constFind(id);
    return it != passwords_.constEnd() && *it == password;
}

}  // namespace mailora::standin
