/*
 * Finds the folder of the postcode book and the road table that goes with it. locateFillData tries
 * the option, the environment variable, the user's directory and the shipped data in that order
 * and notes which one it took. The file checks use error codes, so a missing path counts as "no"
 * instead of throwing.
 */
#include "tools/fill/fillData.h"

#include <cstdlib>

#include "engine/postcodeBook.h"

namespace mailora {

namespace {

std::string environment(const char* name) {
    // getenv returns null for an unset variable, so unset and empty look the same to callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool holdsBook(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / bookFileName, ec);
}

}  // namespace

std::filesystem::path userDataDirectory() {
    if (const std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty())
        return std::filesystem::path(xdg) / "Addrix";
    if (const std::string home = environment("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local/share/Addrix";
    return {};
}

bool isShippedBook(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::equivalent(folder, std::filesystem::path(MAILORA_SOURCE_DATA_DIR) / "book",
                                    ec))
        return true;
    // This call resets the error code, so a failure of the comparison above does not carry over.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return !ec && std::filesystem::equivalent(folder, exe.parent_path() / "data" / "book", ec);
}

std::filesystem::path shippedDataDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "data";
        if (holdsBook(beside / "book")) return beside;
    }
    return MAILORA_SOURCE_DATA_DIR;
}

FillData locateFillData(const std::string& dataOption) {
    FillData d;
    // The option and the variable are taken as given; only the user's directory must hold the book
    // to be chosen.
    if (!dataOption.empty()) {
        d.bookDirectory = dataOption;
        d.bookSource = "--data";
    } else if (const std::string env = environment("MAILORA_DATA_DIR"); !env.empty()) {
        d.bookDirectory = env;
        d.bookSource = "MAILORA_DATA_DIR";
    } else if (const auto user = userDataDirectory(); !user.empty() && holdsBook(user)) {
        d.bookDirectory = user;
        d.bookSource = "the user's data directory";
    } else {
        d.bookDirectory = shippedDataDirectory() / "book";
        d.bookSource = "the shipped data";
    }
    // For a book in data/book this is data/roads-seoul.tsv; without that file the shipped table is
    // used.
    const auto besideBook = d.bookDirectory.parent_path() / "roads-seoul.tsv";
    std::error_code ec;
    d.roadTable = std::filesystem::is_regular_file(besideBook, ec)
                      ? besideBook
                      : shippedDataDirectory() / "roads-seoul.tsv";
    return d;
}

}  // namespace mailora
