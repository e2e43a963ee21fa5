#pragma once
// Trimming as the settings and the label texts need it.

#include <QString>

namespace mailora {

// Leading and trailing blanks (U+0020) removed; other white space stays (QString::trimmed would
// also take tabs and line ends).
QString trimBlanks(const QString& text);

}  // namespace mailora
