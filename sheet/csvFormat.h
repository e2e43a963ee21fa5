#pragma once
// How a CSV list is written: its encoding (UTF-8 with or without a byte-order mark, code page
// 949, or UTF-16 in either byte order after its byte-order mark), found from its bytes, and its
// separator (comma, semicolon or tab), found from its heading line. The list is read and written
// back in the same form.

#include <filesystem>
#include <string>
#include <string_view>

namespace mailora {

enum class CsvEncoding { utf8, utf8WithBom, cp949, utf16le, utf16be };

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

// The encoding's words for the user: "UTF-8", "UTF-8 with BOM", "CP949", "UTF-16 LE",
// "UTF-16 BE".
std::string_view csvEncodingName(CsvEncoding encoding);

// The text of a CSV file's bytes in the given encoding, without its byte-order mark. A byte that
// does not decode becomes U+FFFD.
std::u16string csvText(std::string_view bytes, CsvEncoding encoding);

// The bytes of text in the given encoding, with the byte-order mark the encoding has. Throws
// Failure(badText) for a character code page 949 has no form for.
std::string csvBytes(std::u16string_view text, CsvEncoding encoding);

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool isUtf8(std::string_view bytes);

}  // namespace mailora
