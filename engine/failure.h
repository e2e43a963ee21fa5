#pragma once
// The one failure type of the system, a number and a description like the automation errors of
// the spreadsheet host, and the catalogue of every number the program raises. Callers catch it at
// the top of a command and report both.

#include <stdexcept>
#include <string>

namespace mailora {

class Failure : public std::runtime_error {
  public:
    Failure(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int number() const { return number_; }
    std::string description() const { return what(); }

  private:
    int number_;
};

namespace failure {
// Text that cannot be converted: bad UTF-8, or a character the code page cannot hold.
inline constexpr int badText = 5;
// A registry number that does not fit 32 bits.
inline constexpr int regOverflow = 6;
// A line limit, table slot or index outside what the structure holds.
inline constexpr int limitExceeded = 9;
// A file or folder that is missing or cannot be opened.
inline constexpr int fileNotFound = 53;
// A file whose content is not in the expected format (a damaged store, book or record).
inline constexpr int badFileFormat = 321;
// The spreadsheet application cannot be created (not installed, or it does not start).
inline constexpr int hostNotInstalled = 429;
// An operation this object does not offer.
inline constexpr int unsupported = 438;
// The spreadsheet application is no longer reachable: its process ended, its connection broke,
// or it stopped responding and was ended.
inline constexpr int hostGoneAway = 462;
// No printer, or a page that cannot be drawn or printed.
inline constexpr int printerError = 482;
// Any other failing call on the spreadsheet application, a workbook or a cell.
inline constexpr int hostCallFailed = 1004;
// A download that did not complete; its target file is then unchanged.
inline constexpr int downloadFailed = 35761;
// A command line a tool cannot take: an unknown option, a missing or bad value, a stray argument.
inline constexpr int usageError = 35762;

inline bool isGoneAway(const Failure& f) {
    return f.number() == hostGoneAway;
}
}  // namespace failure

}  // namespace mailora
