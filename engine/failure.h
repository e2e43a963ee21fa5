#pragma once
// The one failure type of the system: a number and a description, like the automation errors of
// the spreadsheet host. Callers catch it at the top of a command and report both.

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

// Failure numbers used across subsystems.
namespace failure {
inline constexpr int fileNotFound = 53;
inline constexpr int badFileFormat = 321;
inline constexpr int badText = 5;  // text that cannot be converted (bad UTF-8, unmappable)
inline constexpr int limitExceeded = 9;
inline constexpr int unsupported = 438;  // an operation this object does not offer (yet)
inline constexpr int printerError = 482;
}  // namespace failure

}  // namespace mailora
