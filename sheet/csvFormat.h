#pragma once
// How a CSV list is written: its encoding (UTF-8 with or without a byte-order mark, or code page
// 949), found from its bytes, and its separator (comma, semicolon or tab), found from its heading
// line. The list is read and written back in the same form.

#include <filesystem>
#include <string>
#include <string_view>

namespace mailora {

enum class CsvEncoding { utf8, utf8WithBom, cp949 };

struct CsvFormat {
    CsvEncoding encoding = CsvEncoding::utf8;
    char separator = ',';
    // The most fields a line holds: every one of them is read as text.
    int columns = 1;
    bool operator==(const CsvFormat&) const = default;
};

// A file named .csv, letter case not significant.
bool isCsvPath(const std::filesystem::path& path);

// The form of a CSV file's content. The separator is the one of the three that a line among the
// first ten uses most often, the heading line being the one with the most fields (a title above
// it has none); comma when no line has any.
CsvFormat csvFormatOfBytes(std::string_view bytes);

// The form of the CSV file at path; throws Failure when it cannot be read.
CsvFormat readCsvFormat(const std::filesystem::path& path);

}  // namespace mailora
