#pragma once
// How many rows and columns a file format holds, and whether a workbook's sheets fit the format
// it is to be saved in: a smaller format would cut them off without a word.

#include <filesystem>
#include <optional>
#include <string>

#include "sheet/saveFormat.h"
#include "sheet/sheetHost.h"

namespace mailora {

struct FormatLimits {
    int rows;
    int columns;
    // The most characters a cell's text keeps; 0 for no limit of the format's own.
    int cellCharacters = 0;
};

FormatLimits limitsOf(SaveFormat format);

// What the user reads when a sheet of usedRows rows and usedColumns columns does not fit the
// format of output, naming the limit and the format that holds it; nullopt when it fits.
std::optional<std::string> sheetDoesNotFit(const std::filesystem::path& output, const Text& sheet,
                                           int usedRows, int usedColumns);

// What the user reads when a cell of length characters does not fit the format of output;
// nullopt when it fits.
std::optional<std::string> cellDoesNotFit(const std::filesystem::path& output, const Text& sheet,
                                          const std::string& cell, int length);

// The same for every worksheet of the host's active workbook; leaves the last sheet bound.
std::optional<std::string> workbookDoesNotFit(SheetHost& host, const std::filesystem::path& output);

}  // namespace mailora
