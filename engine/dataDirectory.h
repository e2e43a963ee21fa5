#pragma once
// Where the postcode book lives when nobody says otherwise.

#include <string>

namespace mailora {

// MAILORA_DATA_DIR when set; else $XDG_DATA_HOME/Addrix; else ~/.local/share/Addrix. The folder
// is shared by every program that reads or updates the book.
std::string defaultDataDirectory();

}  // namespace mailora
