/*
 * Looks through the bytes of a CSV list and returns a message for the first thing that would be
 * lost, or nullopt. The format found by csvFormatOfBytes steers both passes: encodingProblem
 * checks the encoding, then the decoded text is walked character by character to count field
 * lengths and rows. The order matters, as the counts mean something only for text that was decoded
 * in the right encoding.
 */
#include "sheet/csvCheck.h"

#include <fstream>
#include <iterator>

#include "base/encoding.h"
#include "base/failure.h"
#include "sheet/cell.h"

namespace mailora {

namespace {

bool ascii(std::string_view line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Lines in UTF-8 and in code page 949 side by side, or bytes that are neither: the first such
// line, with the line of the encoding the list began in.
std::optional<std::string> encodingProblem(std::string_view bytes, const CsvFormat& format) {
    if (format.encoding == CsvEncoding::utf16le || format.encoding == CsvEncoding::utf16be) {
        const std::u16string text = csvText(bytes, format.encoding);
        int line = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == u'\n') ++line;
            const bool high = c >= 0xD800 && c <= 0xDBFF;
            // A high surrogate followed by a low one is one whole character, so both are stepped
            // over; a surrogate on its own is damage.
            if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                ++i;
            } else if ((c >= 0xD800 && c <= 0xDFFF) || (c == u'\uFFFD' && i + 1 == text.size())) {
                // csvText ends an odd number of bytes with U+FFFD, so that character counts as a
                // cut only at the very end; elsewhere it may be real text.
                return "line " + std::to_string(line) +
                       " holds UTF-16 that is cut or damaged; save the list again";
            }
        }
        return std::nullopt;
    }
    const bool markedUtf8 = format.encoding == CsvEncoding::utf8WithBom;
    if (markedUtf8) bytes.remove_prefix(3);
    int firstUtf8 = 0, firstCp949 = 0;
    int line = 0;
    // With <= the text after the last line end gets its turn even when empty; start then becomes
    // size + 1 and the loop ends.
    for (size_t start = 0; start <= bytes.size(); ++line) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = bytes.substr(start, end - start);
        start = end + 1;
        // ASCII reads the same in both encodings, so such a line decides nothing.
        if (ascii(text)) continue;
        if (isUtf8(text)) {
            if (!firstUtf8) firstUtf8 = line + 1;
        } else {
            // A UTF-8 byte-order mark says what the rest is.
            if (markedUtf8) firstUtf8 = 1;
            if (!firstCp949) firstCp949 = line + 1;
            if (cp949ToUtf16(text).find(u'\uFFFD') != std::u16string::npos)
                return "line " + std::to_string(line + 1) +
                       " holds bytes that are neither UTF-8 nor CP949; save the list again in "
                       "one encoding";
        }
        if (firstUtf8 && firstCp949) {
            const bool utf8First = firstUtf8 < firstCp949;
            return "line " + std::to_string(utf8First ? firstCp949 : firstUtf8) + " is in " +
                   (utf8First ? "CP949" : "UTF-8") + ", but line " +
                   std::to_string(utf8First ? firstUtf8 : firstCp949) + " is in " +
                   (utf8First ? "UTF-8" : "CP949") +
                   ": a list in two encodings cannot be written back as it came; save it in one "
                   "encoding first";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> csvListProblem(std::string_view bytes) {
    constexpr int rowLimit = maxSheetRow;
    const CsvFormat format = csvFormatOfBytes(bytes);
    if (auto problem = encodingProblem(bytes, format)) return problem;

    // Records as the office reads them: quoted fields may hold line ends, "" is one quote.
    const std::u16string text = csvText(bytes, format.encoding);
    const char16_t separator = static_cast<char16_t>(format.separator);
    long long rows = 0;
    int column = 1;
    long long length = 0;
    bool quoted = false, inRecord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        inRecord = true;
        if (c == u'"') {
            // Only inside quotes is a doubled quote one character of the field; the second is
            // skipped so that it does not end the quoting.
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                ++length, ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        const bool lineEnd = !quoted && c == u'\n';
        if (lineEnd || (!quoted && c == separator)) {
            column = lineEnd ? 1 : column + 1;
            length = 0;
            // inRecord goes back to false, so a final line end opens no extra row: "a\nb" and
            // "a\nb\n" both count 2.
            if (lineEnd) ++rows, inRecord = false;
            continue;
        }
        // The CR of a CR LF line end is no part of the field.
        if (c == u'\r' && !quoted && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        // length counts UTF-16 units, and the walk stops at unit 65536, the first over the limit.
        // rows holds the finished records, hence the + 1 for the current one.
        if (++length == csvFieldLimit + 1)
            return "cell " + columnName(firstSheetColumn + column - 1) + std::to_string(rows + 1) +
                   " holds more than " + std::to_string(csvFieldLimit) +
                   " characters, the most a cell read from a CSV file holds: the rest would be "
                   "cut off";
    }
    if (inRecord) ++rows;
    if (rows > rowLimit)
        return "the list has " + std::to_string(rows) + " rows, but a sheet holds " +
               std::to_string(rowLimit) + ": the rest would be cut off; split it into lists of " +
               std::to_string(rowLimit) + " rows or fewer";
    return std::nullopt;
}

std::optional<std::string> readCsvListProblem(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are in the file, so the check sees its real bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(failure::fileNotFound, "cannot read " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Failure(failure::fileNotFound, "cannot read " + path.string());
    return csvListProblem(bytes);
}

}  // namespace mailora
