#pragma once
// The registry of the program: a typed key/value store with two roots, keys named by
// backslash-separated paths, values holding text or a 32-bit number.

#include <QString>
#include <QtGlobal>

namespace mailora {

enum class RegRoot { currentUser, localMachine };

// A value read back: text, a 32-bit number, or nothing (missing key or value).
struct RegValue {
    enum class Kind { none, text, number } kind = Kind::none;
    QString text;            // for Kind::text
    qint32 number = 0;       // for Kind::number
    QString toText() const;  // the text, the number in decimal, or empty
};

// Key paths look like "Software\\Addrix Enterprise\\Addrix\\Label"; key and value names compare
// without regard to letter case. Each call reads the store afresh, so every user sees the others'
// writes. A damaged store file is renamed aside with a warning and the store starts afresh; one
// that cannot be moved aside throws Failure(badFileFormat). A store that is no regular file (a
// FIFO, a device, a folder) is never opened: it reads as empty and keeps no write, with a warning.
bool regKeyExists(RegRoot root, const QString& keyPath);
// Creates the key and missing parents; an existing key is left as it is.
void regCreateKey(RegRoot root, const QString& keyPath);
// A missing key or value gives Kind::none and creates nothing.
RegValue regReadValue(RegRoot root, const QString& keyPath, const QString& valueName);
// A text that reads as a number (optional sign, digits, optional decimal part and exponent,
// surrounding blanks) is stored as a number rounded half away from zero; other text is stored
// with surrounding blanks removed. Throws Failure(failure::regOverflow) when the number does not
// fit 32 bits. A store that cannot be written loses the write, as a failed registry call does.
// Writes (here and in regCreateKey) hold a lock file beside the store for their read-modify-write,
// so writers in several processes never lose each other's values.
void regWriteValue(RegRoot root, const QString& keyPath, const QString& valueName,
                   const QString& value);

// Stores the text as a text value exactly as given, even when it reads as a number (an account
// id such as 0123 keeps its leading zero).
void regWriteText(RegRoot root, const QString& keyPath, const QString& valueName,
                  const QString& text);

// The folder of the store's files for this process: set once at the start from the program's
// settings (MAILORA_CONFIG_DIR), else the user's configuration directory under Mailora/Mailora.
void setRegStoreDirectory(const QString& folder);
QString regStoreDirectory();
QString regDefaultStoreDirectory();

// The file that holds one root, in the store's folder.
QString regStoreFile(RegRoot root);

}  // namespace mailora
