#pragma once
// Small workbooks for tests, written as flat OpenDocument spreadsheets (.fods, one XML file) that
// the office opens like any workbook: text cells, formulas with their shown results, protected
// sheets, columns past Z and rows repeated down to any row.

#include <filesystem>
#include <string>
#include <vector>

namespace mailora::testing {

struct FlatCell {
    std::string text;     // what the cell shows; empty with no formula: an empty cell
    std::string formula;  // OpenFormula ("of:=IF([.H2]=\"\";\"\";[.H2])"), or empty for text
};

struct FlatRow {
    std::vector<FlatCell> cells;  // from column A
    int repeated = 1;             // the row stands for this many rows
};

struct FlatSheet {
    std::string name;
    std::vector<FlatRow> rows;  // from row 1
    bool protectedSheet = false;
    bool hidden = false;
};

// Text cells, from column A; an empty text leaves its cell empty.
FlatRow textRow(const std::vector<std::string>& texts, int repeated = 1);

void writeFlatWorkbook(const std::filesystem::path& path, const std::vector<FlatSheet>& sheets);

}  // namespace mailora::testing
