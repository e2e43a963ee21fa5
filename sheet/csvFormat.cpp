/*
 * Finds the encoding, separator and widest line of a CSV list from its bytes, and converts between
 * such bytes and UTF-16 text. csvFormatOfBytes tries the byte-order marks first, then isUtf8, and
 * falls back to code page 949; after that it counts separators outside quotes. The encoding it
 * finds is what csvText needs to decode the list and csvBytes to write it back. csvBytes puts the
 * byte-order mark on again where the encoding has one, so the text given to it should carry none.
 */
#include "sheet/csvFormat.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/failure.h"
#include "sheet/saveFormat.h"

namespace mailora {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view littleEndianMark = "\xFF\xFE";
constexpr std::string_view bigEndianMark = "\xFE\xFF";
// LineCounts keeps its counts in this order, and on a tie within a line the earlier separator
// wins.
constexpr std::array<char, 3> separators{',', ';', '\t'};
constexpr int linesSearched = 10;

// How often a line uses each separator outside quoted fields.
struct LineCounts {
    std::array<int, separators.size()> counts{};
};

std::u16string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    // A lone last byte is no character.
    if (bytes.size() % 2) text.push_back(u'\uFFFD');
    return text;
}

// The text as UTF-8, unpaired surrogates as U+FFFD.
std::string utf8Of(std::u16string text) {
    // Pairs are stepped over and kept; a half on its own is replaced, so utf16ToUtf8 gets only
    // whole characters.
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            text[i] = u'\uFFFD';
    }
    return utf16ToUtf8(text);
}

}  // namespace

// Reads the length of each character from its first byte, gathers the code from the bytes that
// follow, then checks its range. EA B0 80 has two bytes to follow: 0x0A grows to 0x2B0, then to
// 0xAC00, which is above the minimum of 0x800 and so well formed. Empty input counts as UTF-8.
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
        // The last following byte must lie inside the input, so a character cut off at the end
        // fails here and the loop below stays in bounds.
        if (i + follow >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        // min refuses a longer form than needed: C0 80 gives 0, below 0x80.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

bool isCsvPath(const std::filesystem::path& path) {
    return lowerExtension(path) == ".csv";
}

CsvFormat csvFormatOfBytes(std::string_view bytes) {
    CsvFormat format;
    // UTF-16 is read by its byte-order mark; its separators are found in its text.
    std::string utf8;
    if (bytes.starts_with(littleEndianMark) || bytes.starts_with(bigEndianMark)) {
        format.encoding =
            bytes.starts_with(littleEndianMark) ? CsvEncoding::utf16le : CsvEncoding::utf16be;
        utf8 = utf8Of(csvText(bytes, format.encoding));
        // bytes now views utf8, which therefore has to live until the counting below is done.
        bytes = utf8;
    } else if (bytes.starts_with(byteOrderMark)) {
        format.encoding = CsvEncoding::utf8WithBom;
        bytes.remove_prefix(byteOrderMark.size());
    } else {
        // One malformed sequence anywhere makes the whole list code page 949; plain ASCII counts
        // as UTF-8.
        format.encoding = isUtf8(bytes) ? CsvEncoding::utf8 : CsvEncoding::cp949;
    }

    // Separators per line of the first lines, quotes respected (a quoted field may hold line
    // ends and separators). Both encodings keep ASCII bytes as they are.
    std::vector<LineCounts> lines(1);
    // In code page 949 the second byte of a character is 0x41 or higher, so it cannot be mistaken
    // for a quote, a separator or a line end.
    bool quoted = false;
    // The tenth line end adds an eleventh entry, which ends the loop with its counts still 0.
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
    // This pass covers the whole content, since a line far down may be the widest: "a,b\nc,d,e"
    // gives 2, then 3.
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
    // The last line may have no line end, so it is counted here.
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

std::string_view csvEncodingName(CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::utf8:
            return "UTF-8";
        case CsvEncoding::utf8WithBom:
            return "UTF-8 with BOM";
        case CsvEncoding::cp949:
            return "CP949";
        case CsvEncoding::utf16le:
            return "UTF-16 LE";
        case CsvEncoding::utf16be:
            return "UTF-16 BE";
    }
    return "UTF-8";
}

std::u16string csvText(std::string_view bytes, CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::utf16le:
        case CsvEncoding::utf16be: {
            const std::string_view mark =
                encoding == CsvEncoding::utf16le ? littleEndianMark : bigEndianMark;
            if (bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
            return fromUtf16(bytes, encoding == CsvEncoding::utf16be);
        }
        case CsvEncoding::cp949:
            return cp949ToUtf16(bytes);
        case CsvEncoding::utf8:
        case CsvEncoding::utf8WithBom:
            break;
    }
    // A mark is removed under either UTF-8 encoding; left in, it would become part of the first
    // field.
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    // Bytes that are not UTF-8 decode one by one, as code page 949 keeps them visible.
    return isUtf8(bytes) ? utf8ToUtf16(bytes) : cp949ToUtf16(bytes);
}

std::string csvBytes(std::u16string_view text, CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::utf8:
            return utf16ToUtf8(text);
        case CsvEncoding::utf8WithBom:
            return std::string(byteOrderMark) + utf16ToUtf8(text);
        case CsvEncoding::cp949:
            return utf16ToCp949(text);
        case CsvEncoding::utf16le:
        case CsvEncoding::utf16be:
            break;
    }
    const bool big = encoding == CsvEncoding::utf16be;
    std::string bytes;
    bytes.reserve(2 + text.size() * 2);
    // The mark has to be written, because csvFormatOfBytes knows UTF-16 by nothing else.
    bytes.append(big ? bigEndianMark : littleEndianMark);
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes.push_back(big ? high : low);
        bytes.push_back(big ? low : high);
    }
    return bytes;
}

}  // namespace mailora
