#pragma once
// Failure numbers of the spreadsheet host, numbered like the automation errors that callers
// already report and test for.

#include "engine/failure.h"

namespace mailora::failure {

// The spreadsheet application cannot be created (not installed, or it does not start).
inline constexpr int hostNotInstalled = 429;
// The application is no longer reachable: its process ended, its connection broke, or it stopped
// responding and was ended.
inline constexpr int hostGoneAway = 462;
// Any other failing call on the application, a workbook or a cell.
inline constexpr int hostCallFailed = 1004;

inline bool isGoneAway(const Failure& f) {
    return f.number() == hostGoneAway;
}

}  // namespace mailora::failure
