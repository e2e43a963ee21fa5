#pragma once
// The stored form of a password that older installations kept in the registry value pw: each
// character's code-page-949 code moved down by its distance from the end (the first by the
// length, the last by 1). It hides nothing; it is read only to move such a password into the
// keyring.

#include <QString>

namespace mailora {

// Trims surrounding blanks first; empty text gives empty text.
QString shiftEncode(const QString& text);
// Adds the amounts back; no trimming.
QString shiftDecode(const QString& text);

}  // namespace mailora
