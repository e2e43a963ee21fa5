/*
 * Picks the save format from a path's extension alone, without touching the file; the case is
 * lowered first, so LIST.XLSX and list.xlsx agree.
 */
#include "sheet/saveFormat.h"

#include <algorithm>
#include <cctype>

namespace mailora {

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower is undefined for negative values other than EOF, hence the unsigned parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::optional<SaveFormat> saveFormatFor(const std::filesystem::path& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".nxl" || ext == ".xlsx") return SaveFormat::officeOpenXml;
    if (ext == ".ods") return SaveFormat::openDocument;
    if (ext == ".xls") return SaveFormat::excel97;
    if (ext == ".csv") return SaveFormat::csv;
    return std::nullopt;
}

}  // namespace mailora
