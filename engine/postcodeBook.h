#pragma once
// The local postcode book (Addrix.txt) and its district index (Addrix.ini), loaded afresh by every
// search run, with the freshness check against the service's data date.

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"

namespace mailora {

struct PostcodeBook {
    std::vector<Text> records;  // upper-cased, trimmed, normalised, in file order
    Text dataVersion;
    Text dataDate;

    int count() const { return static_cast<int>(records.size()); }
    const Text& record(int i) const { return records[i - 1]; }  // 1 <= i <= count()
};

struct DistrictIndex {
    std::vector<Text> lines;  // exactly as read

    int lineCount() const { return static_cast<int>(lines.size()); }
    const Text& line(int i) const { return lines[i - 1]; }
};

struct LoadedBook {
    PostcodeBook book;
    DistrictIndex index;
};

inline constexpr int maxStoredBookLines = 80000;  // records and the end marker
inline constexpr int maxDistrictIndexLines = 235;
inline constexpr char bookFileName[] = "Addrix.txt";
inline constexpr char indexFileName[] = "Addrix.ini";

// What a search run hands the loader: where the files are, the date to compare with, and how to
// fetch fresh files while telling the user.
struct BookLoadRequest {
    std::string dataDirectory;
    Text serviceDataDate;
    Text siteAddress;  // shown in the damaged-book message
    // Fetches both files afresh, replacing the book only by a sound one of the service's date,
    // and returns the folder that holds the book to read now: the data directory, or the user's
    // own one when the data directory must not be written. Throws Failure when the download
    // fails; the book on disk then stays as it was.
    std::function<std::string()> downloadBook;
    std::function<Text()> caption;
    std::function<void(const Text&)> setCaption;
};

struct BookLoadResult {
    enum class Outcome {
        loaded,
        dataChanged,  // the fresh download still carries another date: the run ends untouched
        damaged,      // a line that does not decode, no end marker, no record or an empty
                      // district index: the program ends
    };
    Outcome outcome = Outcome::loaded;
    LoadedBook loaded;
    Text title;          // message box title; empty means the application's default title
    Text message;        // the exact text to show for dataChanged and damaged
    std::string damage;  // for damaged: which file (and line) is wrong and how, for logs
};

// Loads both files of the data directory, downloading them once when the book's data date differs
// from the service's (a service that announces no readable date is no reason to download). Throws
// Failure when a file cannot be read (a folder in its place included), a download fails, or a file
// exceeds its line limit (80,000 stored book lines, 235 index lines).
BookLoadResult loadPostcodeBook(const BookLoadRequest& request);

// Reads both files without the freshness check (tools and the stand-in service). Throws Failure
// for everything loadPostcodeBook reports; for a damaged book, Failure(badFileFormat) with the
// damage in its description.
LoadedBook readPostcodeBook(const std::string& dataDirectory);

// A book file line as the book stores it: upper-cased, trimmed of spaces and normalised.
Text bookRecordOf(TextView line);

// The exact message texts of the two outcomes (lines joined by CR).
Text dataChangedMessage(TextView serviceDataDate);
Text damagedBookMessage(TextView siteAddress);
// A data date worth comparing a book with: not blank, and holding no undecodable or control
// character.
bool isReadableDataDate(TextView date);
inline constexpr char16_t dataChangedTitle[] = u" 우편번호 변경 알림";

}  // namespace mailora
