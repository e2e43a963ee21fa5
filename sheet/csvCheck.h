#pragma once
// What keeps a CSV list from being read and written back as it came: lines in two encodings, or
// bytes of none; more rows than a sheet holds; a field longer than the office reads into a cell.
// Each would be cut, turned into "?" or moved to another column without a word.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/csvFormat.h"

namespace mailora {

// The most characters (UTF-16 units) the office reads into a cell from a CSV field; it cuts the
// rest.
inline constexpr int csvFieldLimit = 65535;

// The first problem of the list's bytes in the user's words, naming the line or the cell; nullopt
// when the list reads and writes back whole.
std::optional<std::string> csvListProblem(std::string_view bytes);

// The same for the CSV file at path; throws Failure when it cannot be read.
std::optional<std::string> readCsvListProblem(const std::filesystem::path& path);

}  // namespace mailora
