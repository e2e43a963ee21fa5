#pragma once
// Reads one of Korea Post's files row by row: the 지역별 주소 DB building file (26 fields, columns
// found by the heading's names, else by the published order), the 범위주소 DB road ranges (15
// fields) and lot ranges (14 fields, by the published layout; a heading line is taken when there
// is one). The 2015 6-digit issue and files of another kind are refused; a line with the wrong
// number of fields or a number that is none is skipped and counted by its reason, and more than
// one skipped line in 1,000 refuses the file with the reasons and their counts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "today/inputFiles.h"

namespace mailora::today {

enum class FileKind { buildings, roadRanges, lotRanges };

// The message that refuses the 2015 6-digit issue.
extern const char* const sixDigitRefusal;

// One building row; the views point into the reader's current line.
struct BuildingRow {
    int code = 0;
    std::string_view province, district, township, road;
    bool underground = false;
    int main = 0, sub = 0;
    std::string_view bulkName, buildingName;
    std::string_view dong, village, adminDong;
    bool mountain = false;
    int lotMain = 0, lotSub = 0;
};

// 범위종류: 0 that one address, 1 odd numbers, 2 even numbers, 3 all.
struct RoadRangeRow {
    int code = 0;
    std::string_view province, district, township, road;
    bool underground = false;
    int startMain = 0, startSub = 0, endMain = 0, endSub = 0;
    int kind = 3;
};

struct LotRangeRow {
    int code = 0;
    std::string_view province, district, town, village;
    bool mountain = false;
    std::string_view adminDong;
    int startMain = 0, startSub = 0, endMain = 0, endSub = 0;
};

// Rows skipped, by reason (Korean, for the summary).
using SkipCounts = std::map<std::string, long>;

class AddressFileReader {
  public:
    // Opens the file and tells its kind from its first line. Throws Refusal.
    explicit AddressFileReader(const InputFile& file);

    FileKind kind() const { return kind_; }
    const InputFile& file() const { return file_; }

    // The next row of the file's kind; false at the end (after the skip check: throws Refusal
    // when more than 1 in 1,000 lines were skipped, or on a code that is not 5 digits).
    bool next(BuildingRow& row);
    bool next(RoadRangeRow& row);
    bool next(LotRangeRow& row);

    long rowsRead() const { return rows_; }
    long rowsSkipped() const { return skipped_; }
    const SkipCounts& skips() const { return skips_; }
    long lineNumber() const { return lines_.lineNumber(); }
    std::uint64_t bytesRead() const { return lines_.bytesRead(); }

  private:
    // What is wrong with a number field: the first fault of a row is kept.
    enum class NumberFault { none, notDigits, tooLong };

    bool nextFields();
    void skip(const char* why);
    int codeAt(std::size_t column);
    int numberAt(std::size_t column, NumberFault& fault) const;
    // The start and end numbers (main, sub) of a range row from column 10 on; an empty end
    // covers only the start.
    template <typename Range>
    NumberFault readNumbers(Range& row) const;

    InputFile file_;
    LineReader lines_;
    FileKind kind_ = FileKind::buildings;
    std::size_t fieldCount_ = 0;
    std::vector<int> columns_;  // building columns, in the order of the wanted names
    std::string line_;
    std::vector<std::string_view> fields_;
    bool pending_ = false;  // the first line is a data line still to be returned
    long rows_ = 0, skipped_ = 0;
    SkipCounts skips_;
};

// The number fields of a line split at '|'.
void splitFields(std::string_view line, std::vector<std::string_view>& out);

}  // namespace mailora::today
