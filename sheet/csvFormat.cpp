#include "sheet/csvFormat.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/failure.h"
#include "sheet/saveFormat.h"

namespace mailora {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char, 3> separators{',', ';', '\t'};
constexpr int linesSearched = 10;

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool isUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            follow = 1, min = 0x80, code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            follow = 2, min = 0x800, code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            follow = 3, min = 0x10000, code = b & 0x07;
        } else {
            return false;
        }
        if (i + follow >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

// How often a line uses each separator outside quoted fields.
struct LineCounts {
    std::array<int, separators.size()> counts{};
};

}  // namespace

bool isCsvPath(const std::filesystem::path& path) {
    return lowerExtension(path) == ".csv";
}

CsvFormat csvFormatOfBytes(std::string_view bytes) {
    CsvFormat format;
    if (bytes.starts_with(byteOrderMark)) {
        format.encoding = CsvEncoding::utf8WithBom;
        bytes.remove_prefix(byteOrderMark.size());
    } else {
        format.encoding = isUtf8(bytes) ? CsvEncoding::utf8 : CsvEncoding::cp949;
    }

    // Separators per line of the first lines, quotes respected (a quoted field may hold line
    // ends and separators). Both encodings keep ASCII bytes as they are.
    std::vector<LineCounts> lines(1);
    bool quoted = false;
    for (size_t i = 0; i < bytes.size() && static_cast<int>(lines.size()) <= linesSearched; ++i) {
        const char c = bytes[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            lines.emplace_back();
        } else if (!quoted) {
            for (size_t s = 0; s < separators.size(); ++s)
                if (c == separators[s]) ++lines.back().counts[s];
        }
    }
    int best = 0;
    for (const LineCounts& line : lines)
        for (size_t s = 0; s < separators.size(); ++s)
            if (line.counts[s] > best) best = line.counts[s], format.separator = separators[s];

    // The most fields of any line, with that separator.
    int fields = 1;
    quoted = false;
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            format.columns = std::max(format.columns, fields);
            fields = 1;
        } else if (!quoted && c == format.separator) {
            ++fields;
        }
    }
    format.columns = std::max(format.columns, fields);
    return format;
}

CsvFormat readCsvFormat(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(failure::fileNotFound, "cannot read " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Failure(failure::fileNotFound, "cannot read " + path.string());
    return csvFormatOfBytes(bytes);
}

}  // namespace mailora
