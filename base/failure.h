#pragma once
// The one failure type of the system, a number and a description like the automation errors of
// the spreadsheet host, and the catalogue of every number the program raises. Callers catch it at
// the top of a command and report both.

#include <stdexcept>
#include <string>

namespace mailora {

// The catalogue. The numbers are those of the host's automation errors: messages show them and
// callers compare them, so a value keeps its number.
enum class FailureCode : int {
    // Use for text that cannot be converted: bad UTF-8, or a character the code page cannot hold.
    badText = 5,
    // Use for work the user stopped, or a driver gave up on their behalf (a cancelled exchange).
    userInterrupt = 18,
    // Use for a registry number that does not fit 32 bits.
    regOverflow = 6,
    // Use for a line limit, table slot, page or index outside what the structure holds.
    limitExceeded = 9,
    // Use for a file or folder that is missing or cannot be opened, read or written.
    fileNotFound = 53,
    // Use for a file whose content is not what it should hold: a damaged store, book or record,
    // a list with no entries.
    badFileFormat = 321,
    // Use for the spreadsheet application that cannot be created (not installed, or it does not
    // start).
    hostNotInstalled = 429,
    // Use for an operation this object does not offer.
    unsupported = 438,
    // Use for a command line or option value the program does not take: a tool reports it with
    // its usage and exit status 2.
    usageError = 450,
    // Use for the spreadsheet application that is no longer reachable: its process ended, its
    // connection broke, or it stopped responding and was ended.
    hostGoneAway = 462,
    // Use for no printer, or a page that cannot be drawn or printed.
    printerError = 482,
    // Use for any other failing call on the spreadsheet application, a workbook or a cell.
    hostCallFailed = 1004,
    // Use for a download that did not complete; its target file is then unchanged.
    downloadFailed = 35761,
    // Use for the address service that gave no usable reply after its retries: a failure, not a
    // cancel.
    serviceFailed = 35762,
};

class Failure : public std::runtime_error {
  public:
    Failure(FailureCode code, const std::string& description)
        : std::runtime_error(description), code_(code) {}

    FailureCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    std::string description() const { return what(); }

  private:
    FailureCode code_;
};

namespace failure {
// The catalogue's values by their short names: failure::badText.
using enum FailureCode;

inline bool isGoneAway(const Failure& f) {
    return f.code() == hostGoneAway;
}
}  // namespace failure

}  // namespace mailora
