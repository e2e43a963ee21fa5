#pragma once
// Korea Post's files into the store: the building files (one a province) and the range files,
// from zips or text files in any mix. The new store is built in a private temporary file beside
// the old one (the old one's other provinces carried over, each new province in its own
// transaction), checked, and renamed over the old one only when complete; a refused input, a
// failure (a full disk), or a cancel leaves the old store exactly as it was and no temporary file.
// The work touches no window: progress goes to a callback, a cancel is a flag it reads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "today/addressFileReader.h"

namespace mailora::today {

struct ImportProgress {
    std::string file;      // display name of the file being read
    std::string province;  // its province (full name), empty for a range file
    long rows = 0;         // rows of this file read so far
    long totalRows = 0;    // rows of every file read so far
    int filesDone = 0;
    int fileCount = 0;
    bool fileDone = false;  // this file is in the store's new copy
};

// One source of the store: a province's building file or a range file.
struct SourceRecord {
    std::string name;          // province key (서울), or 도로명범위 / 지번범위
    int kind = 0;              // 0 buildings, 1 road ranges, 2 lot ranges
    std::string provinceName;  // 서울특별시; empty for a range file
    int issue = 0;             // YYYYMMDD
    // The name carries no date (서울특별시.txt in zipcode_DB.zip, whose rows have no date column
    // either): issue is the file's or the zip entry's modification day.
    bool issueFromFileTime = false;
    std::string file;
    std::uint64_t size = 0;
    long rows = 0;
    long roads = 0;  // building files: distinct roads
};

struct ImportSummary {
    std::vector<SourceRecord> imported;  // in the order read
    long buildings = 0, roads = 0, roadRanges = 0, lotRanges = 0;
    long rowsSkipped = 0;
    SkipCounts skips;
    long ambiguousRoadKeys = 0, ambiguousLotKeys = 0;
    int provincesInStore = 0;  // after the import
};

struct ImportOptions {
    std::function<void(const ImportProgress&)> progress;  // called every few thousand rows
    const std::atomic<bool>* cancel = nullptr;
};

// The import was cancelled; the old store is unchanged.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("가져오기를 취소했습니다") {}
};

// The store's path in a data folder.
std::string storePath(const std::string& dataFolder);

// Imports files into the store of dataFolder (created when missing). Throws Refusal for input it
// does not take, Cancelled, or Failure (a folder or disk that cannot be written).
ImportSummary importIntoStore(const std::string& dataFolder, const std::vector<std::string>& files,
                              const ImportOptions& options = {});

// The issue date a file's name carries (YYYYMMDD, 2015 or later), 0 when none.
int issueDateInName(const std::string& name);

}  // namespace mailora::today
