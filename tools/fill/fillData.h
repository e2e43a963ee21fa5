#pragma once
// Where mailora-fill finds its data: the postcode book (Addrix.txt, Addrix.ini) and the Seoul
// road table of the local address service.

#include <filesystem>
#include <string>

namespace mailora {

struct FillData {
    std::filesystem::path bookDirectory;
    std::string bookSource;  // how it was chosen, for messages
    std::filesystem::path roadTable;
};

// The book from the given folder, else MAILORA_DATA_DIR, else the user's data directory when it
// holds a book, else the copy shipped beside the program (or in the source tree of a build).
// The road table beside the book folder when there is one there, else the shipped one.
FillData locateFillData(const std::string& dataOption);

// The user's own data folder: $XDG_DATA_HOME/Addrix, else ~/.local/share/Addrix; empty without
// either variable.
std::filesystem::path userDataDirectory();

// Whether folder is the book the program ships, which is never written.
bool isShippedBook(const std::filesystem::path& folder);

// The data folder the program ships: data/ beside the executable, else the source tree's.
std::filesystem::path shippedDataDirectory();

}  // namespace mailora
