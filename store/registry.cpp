#include "store/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include "base/failure.h"
#include "store/textTrim.h"

// The store file is JSON: {"keys": {"<key path>": {"<value name>": {"text": "..."} or
// {"number": N}}}}. Every key is listed with its full path; parents are listed too.

namespace mailora {
namespace {

// How long a writer waits for others to finish their writes, and how often it looks. Qt's own
// wait doubles its pause up to seconds, so a writer that keeps taking the lock back could
// starve one that waits; a short, even pause gives each a turn.
constexpr int lockWaitMs = 30000;
constexpr unsigned long lockPollMs = 5;

// Takes the lock within lockWaitMs; false when another writer keeps it or it cannot be made.
bool takeLock(QLockFile& lock) {
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > lockWaitMs)
            return false;
        QThread::msleep(lockPollMs);
    }
    return true;
}

QString rootFileName(RegRoot root) {
    return root == RegRoot::currentUser ? QStringLiteral("registry-current-user.json")
                                        : QStringLiteral("registry-local-machine.json");
}

// Drops empty components, so "Software\\\\A\\" and "Software\\A" name one key.
QString normalisedPath(const QString& keyPath) {
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// The stored spelling of a name that matches without regard to case.
std::optional<QString> findName(const QJsonObject& object, const QString& name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.key();
    }
    return std::nullopt;
}

bool wellFormed(const QJsonObject& keys) {
    for (const QJsonValue& key : keys) {
        if (!key.isObject()) return false;
        for (const QJsonValue& value : key.toObject()) {
            if (!value.isObject()) return false;
        }
    }
    return true;
}

QString damagedName(const QString& file) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    }
    return name;
}

// The keys of one root; empty when the file does not exist yet. A file that cannot be read as a
// store is renamed aside before the failure goes out, so the next call starts afresh and the
// user's data stays on disk for inspection.
// A FIFO, a device or a folder in the store's place is never opened: reading a FIFO would wait
// for a writer forever.
bool notAFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return false;
    qWarning(
        "the settings store %s is not a regular file; settings are neither read from it nor "
        "kept in it (remove it, or set MAILORA_CONFIG_DIR to another folder)",
        qUtf8Printable(path));
    return true;
}

QJsonObject loadKeys(RegRoot root) {
    const QString path = regStoreFile(root);
    QFile file(path);
    if (!file.exists() || notAFile(path)) return {};
    if (!file.open(QIODevice::ReadOnly)) {
        // A store that cannot be opened reads as empty, as a registry that refuses a key does.
        qWarning("cannot read the settings store %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    QString problem;
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString() + QStringLiteral(" at byte ") + QString::number(error.offset);
    } else if (!document.isObject() || !document.object().value(QLatin1String("keys")).isObject() ||
               !wellFormed(document.object().value(QLatin1String("keys")).toObject())) {
        problem = QStringLiteral("unexpected structure");
    }
    if (problem.isEmpty()) return document.object().value(QLatin1String("keys")).toObject();

    const QString aside = damagedName(path);
    if (QFile::rename(path, aside)) {
        // The run goes on with a fresh store; the user is told where the old one went.
        qWarning(
            "the settings store %s is damaged (%s); it was kept as %s and a new one is "
            "started",
            qUtf8Printable(path), qUtf8Printable(problem), qUtf8Printable(aside));
        return {};
    }
    throw Failure(failure::badFileFormat,
                  "the settings store " + path.toStdString() + " is damaged (" +
                      problem.toStdString() +
                      "); it could not be moved aside and was left unchanged");
}

// Writes the whole root atomically, readable by the owner only (it holds the remembered login).
// False when the file cannot be written; the caller's flow goes on as with a failed registry call.
bool saveKeys(RegRoot root, const QJsonObject& keys) {
    const QString path = regStoreFile(root);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QJsonObject top;
    top.insert(QLatin1String("keys"), keys);
    file.write(QJsonDocument(top).toJson(QJsonDocument::Indented));
    const bool ok = file.commit();
    if (!ok) qWarning("settings store %s could not be written", qUtf8Printable(path));
    return ok;
}

// Whether something other than a regular file holds the lock file's place. The place is opened
// without blocking and without following a link, so a FIFO there (which the lock's own reading
// of its owner would wait on forever) is seen and never read.
bool lockPlaceTaken(const QString& lockPath) {
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return !regular;
}

// Runs one read-modify-write of a root under a lock file beside the store, so that writers in
// other processes (the desktop program and the label tool) never lose each other's writes.
// change edits the keys and says whether they are to be saved.
template <typename Change>
void updateKeys(RegRoot root, Change change) {
    const QString path = regStoreFile(root);
    if (notAFile(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString lockPath = path + QStringLiteral(".lock");
    if (lockPlaceTaken(lockPath)) {
        qWarning(
            "the lock file %s of the settings store is not a regular file; the write is lost "
            "(remove it)",
            qUtf8Printable(lockPath));
        return;
    }
    QLockFile lock(lockPath);
    if (!takeLock(lock)) {
        // Without the lock the write would race another writer: it is lost, as a failed
        // registry call loses it.
        qWarning("the settings store %s is locked (%s); the write is lost", qUtf8Printable(path),
                 lock.error() == QLockFile::LockFailedError ? "held by another program"
                                                            : "the lock file cannot be made");
        return;
    }
    QJsonObject keys = loadKeys(root);
    if (change(keys)) saveKeys(root, keys);
}

// Adds the key and its missing parents; the stored name of the key itself comes back.
QString ensureKey(QJsonObject& keys, const QString& path) {
    const QStringList parts = path.split(QLatin1Char('\\'));
    QString stored;
    for (int i = 1; i <= parts.size(); ++i) {
        const QString prefix = parts.mid(0, i).join(QLatin1Char('\\'));
        stored = findName(keys, prefix).value_or(prefix);
        if (!keys.contains(stored)) keys.insert(stored, QJsonObject());
    }
    return stored;
}

bool readsAsNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
    return number.match(text).hasMatch();
}

qint32 storedNumber(const QString& text) {
    // The C locale's reading: the user's locale may take "," for the decimal point.
    const double rounded = std::round(QLocale::c().toDouble(trimBlanks(text)));
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max())) {
        throw Failure(failure::regOverflow,
                      "Overflow: " + text.toStdString() + " does not fit a 32-bit number value");
    }
    return static_cast<qint32>(rounded);
}

}  // namespace

QString RegValue::toText() const {
    switch (kind) {
        case Kind::text:
            return text;
        case Kind::number:
            return QString::number(number);
        case Kind::none:
            break;
    }
    return {};
}

namespace {

// Set once by the program's start (and by tests); empty until then.
QString& storeDirectory() {
    static QString folder;
    return folder;
}

}  // namespace

QString regDefaultStoreDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Mailora/Mailora");
}

void setRegStoreDirectory(const QString& folder) {
    storeDirectory() = folder;
}

QString regStoreDirectory() {
    return storeDirectory().isEmpty() ? regDefaultStoreDirectory() : storeDirectory();
}

QString regStoreFile(RegRoot root) {
    return QDir(regStoreDirectory()).filePath(rootFileName(root));
}

bool regKeyExists(RegRoot root, const QString& keyPath) {
    const QString path = normalisedPath(keyPath);
    const QJsonObject keys = loadKeys(root);
    return path.isEmpty() || findName(keys, path).has_value();
}

void regCreateKey(RegRoot root, const QString& keyPath) {
    const QString path = normalisedPath(keyPath);
    if (path.isEmpty()) return;
    updateKeys(root, [&](QJsonObject& keys) {
        if (findName(keys, path)) return false;
        ensureKey(keys, path);
        return true;
    });
}

RegValue regReadValue(RegRoot root, const QString& keyPath, const QString& valueName) {
    const QJsonObject keys = loadKeys(root);
    const std::optional<QString> key = findName(keys, normalisedPath(keyPath));
    if (!key) return {};
    const QJsonObject values = keys.value(*key).toObject();
    const std::optional<QString> name = findName(values, valueName);
    if (!name) return {};
    const QJsonObject value = values.value(*name).toObject();

    RegValue result;
    if (value.value(QLatin1String("text")).isString()) {
        const QString text = value.value(QLatin1String("text")).toString();
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        result.kind = RegValue::Kind::text;
        result.text = nul < 0 ? text : text.left(nul);
    } else if (value.value(QLatin1String("number")).isDouble()) {
        const double number = value.value(QLatin1String("number")).toDouble();
        if (number != std::trunc(number) || number < std::numeric_limits<qint32>::min() ||
            number > std::numeric_limits<qint32>::max()) {
            return {};
        }
        result.kind = RegValue::Kind::number;
        result.number = static_cast<qint32>(number);
    }
    return result;
}

namespace {

void storeValue(RegRoot root, const QString& keyPath, const QString& valueName,
                const QJsonObject& stored) {
    updateKeys(root, [&](QJsonObject& keys) {
        const QString key = ensureKey(keys, normalisedPath(keyPath));
        QJsonObject values = keys.value(key).toObject();
        values.insert(findName(values, valueName).value_or(valueName), stored);
        keys.insert(key, values);
        return true;
    });
}

}  // namespace

void regWriteValue(RegRoot root, const QString& keyPath, const QString& valueName,
                   const QString& value) {
    QJsonObject stored;
    if (readsAsNumber(value)) {
        stored.insert(QLatin1String("number"), storedNumber(value));
    } else {
        stored.insert(QLatin1String("text"), trimBlanks(value));
    }
    storeValue(root, keyPath, valueName, stored);
}

void regWriteText(RegRoot root, const QString& keyPath, const QString& valueName,
                  const QString& text) {
    storeValue(root, keyPath, valueName, QJsonObject{{QLatin1String("text"), text}});
}

}  // namespace mailora
