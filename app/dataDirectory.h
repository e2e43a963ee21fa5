#pragma once
// The folder of the postcode book that the sibling program Addrix registers in the store.

#include <QString>

namespace mailora {

inline constexpr char appPathsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Addrix.exe";

// The sibling program's folder: the text value Path of its App Paths key under the local-machine
// root; empty when the key, the value or its text is missing.
QString appPathsLookup();

}  // namespace mailora
