#pragma once
// The worksheet names of an Office Open XML workbook file, for telling the user which sheets a
// workbook has.

#include <filesystem>
#include <string>
#include <vector>

namespace mailora {

// In workbook order, UTF-8; empty when the file cannot be read as such a workbook.
std::vector<std::string> workbookSheetNames(const std::filesystem::path& ooxmlFile);

}  // namespace mailora
