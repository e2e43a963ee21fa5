/*
 * Tells in the user's words when a sheet, a cell or a workbook is too big for the format of the
 * output file. Each check asks saveFormatFor for the format, returns nullopt when there is none,
 * and compares with limitsOf; workbookDoesNotFit hands the used size of one sheet after another to
 * sheetDoesNotFit. Cell lengths are not part of that walk: cellDoesNotFit judges a single cell
 * whose length the caller supplies.
 */
#include "sheet/formatLimits.h"

#include "base/encoding.h"

namespace mailora {

FormatLimits limitsOf(SaveFormat format) {
    switch (format) {
        case SaveFormat::excel97:
            return {65536, 256, 32767};
        case SaveFormat::officeOpenXml:
        case SaveFormat::openDocument:
        case SaveFormat::csv:
            break;
    }
    // cellCharacters is left to its default here; cellDoesNotFit takes 0 as no limit.
    return {1048576, 16384};
}

std::optional<std::string> sheetDoesNotFit(const std::filesystem::path& output, const Text& sheet,
                                           int usedRows, int usedColumns) {
    const auto format = saveFormatFor(output);
    if (!format) return std::nullopt;
    const FormatLimits limits = limitsOf(*format);
    if (usedRows <= limits.rows && usedColumns <= limits.columns) return std::nullopt;
    const std::string ext = lowerExtension(output);
    std::string text = "sheet \"" + utf16ToUtf8(sheet) + "\" uses ";
    // When both are over, only the rows are named: 70000 rows and 300 columns in excel97 report
    // "70000 rows".
    text += usedRows > limits.rows ? std::to_string(usedRows) + " rows"
                                   : std::to_string(usedColumns) + " columns";
    text += ", but a " + ext + " file holds " + std::to_string(limits.rows) + " rows and " +
            std::to_string(limits.columns) + " columns: the rest would be cut off";
    if (*format == SaveFormat::excel97) {
        std::filesystem::path xlsx = output;
        xlsx.replace_extension(".xlsx");
        text += "; save it as .xlsx instead (-o " + xlsx.string() + ")";
    }
    return text;
}

std::optional<std::string> cellDoesNotFit(const std::filesystem::path& output, const Text& sheet,
                                          const std::string& cell, int length) {
    const auto format = saveFormatFor(output);
    if (!format) return std::nullopt;
    const FormatLimits limits = limitsOf(*format);
    // Exactly 32767 characters still fit an excel97 cell.
    if (limits.cellCharacters == 0 || length <= limits.cellCharacters) return std::nullopt;
    std::filesystem::path xlsx = output;
    xlsx.replace_extension(".xlsx");
    return "cell " + cell + " of sheet \"" + utf16ToUtf8(sheet) + "\" holds " +
           std::to_string(length) + " characters, but a " + lowerExtension(output) +
           " cell holds " + std::to_string(limits.cellCharacters) +
           ": the rest would be cut off; save it as .xlsx instead (-o " + xlsx.string() + ")";
}

// Once the walk starts, the host is left on the last sheet bound, so a caller that needs a certain
// sheet has to bind it again afterwards.
std::optional<std::string> workbookDoesNotFit(SheetHost& host,
                                              const std::filesystem::path& output) {
    const auto format = saveFormatFor(output);
    if (!format) return std::nullopt;
    const FormatLimits limits = limitsOf(*format);
    // The larger formats hold every sheet the office can open.
    if (limits.rows >= maxSheetRow) return std::nullopt;
    for (const Text& name : host.worksheetNames()) {
        // The used counts are read from the bound sheet, so a sheet that does not bind is passed
        // over.
        if (!host.bindWorksheet(name)) continue;
        if (auto text = sheetDoesNotFit(output, name, host.usedRowCount(), host.usedColumnCount()))
            return text;
    }
    return std::nullopt;
}

}  // namespace mailora
