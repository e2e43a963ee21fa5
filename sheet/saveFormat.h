#pragma once
// The file formats a workbook can be saved in, as the file's extension names them.

#include <filesystem>
#include <optional>
#include <string>

namespace mailora {

// The extension with its dot, in lower case.
std::string lowerExtension(const std::filesystem::path& path);

enum class SaveFormat { officeOpenXml, openDocument, excel97, csv };

// .nxl and .xlsx: Office Open XML, .ods: OpenDocument, .xls: Excel 97, .csv: text with
// separators (one sheet, no colours), letter case not significant; nullopt for any other
// extension.
std::optional<SaveFormat> saveFormatFor(const std::filesystem::path& path);

}  // namespace mailora
