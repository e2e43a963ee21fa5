#pragma once
// A failure that is returned rather than thrown: the same number and description as a thrown
// Failure, for calls whose callers go on (a refused batch, a failed login, an unreadable file).

#include "base/failure.h"

#include <optional>
#include <string>

namespace mailora {

struct Problem {
    FailureCode code;
    std::string text;

    int number() const { return static_cast<int>(code); }
    Failure toFailure() const { return Failure(code, text); }
    static Problem of(const Failure& failure) { return {failure.code(), failure.description()}; }
};

// The result of a call that either answers or returns a problem.
template <typename T> struct OrProblem {
    std::optional<T> value;
    std::optional<Problem> problem;

    explicit operator bool() const { return value.has_value(); }
};

} // namespace mailora
