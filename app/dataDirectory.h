#pragma once
// Where the postcode book lives: the folder shared with the sibling program Addrix.

#include <QString>

namespace mailora {

inline constexpr char appPathsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Addrix.exe";

// The sibling program's folder: the text value Path of its App Paths key under the local-machine
// root; empty when the key, the value or its text is missing.
QString appPathsLookup();

// MAILORA_DATA_DIR, else the App Paths folder, else the user's data folder (~/.local/share/Addrix);
// without a trailing separator.
QString settleDataDirectory();

// The user's data folder of a program: $XDG_DATA_HOME/name, else ~/.local/share/name.
QString userDataFolder(const QString& name);

}  // namespace mailora
