#pragma once
// The language of a tool's lines for the user: Korean under a Korean locale, English otherwise.

#include <functional>
#include <string>

namespace mailora::cli {

// An environment variable's value, empty when unset.
using VariableLookup = std::function<std::string(const char* name)>;

// Whether messages are Korean: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG
// (the first one set and not empty, as the C library reads them), and it is Korean when it
// begins with "ko" (ko_KR.UTF-8, ko_KR, ko). By default the process's own variables.
bool koreanMessages(const VariableLookup& variables = {});

// The line in the language of the messages: english, or korean under a Korean locale.
class Wording {
  public:
    explicit Wording(bool korean) : korean_(korean) {}
    const char* operator()(const char* english, const char* korean) const {
        return korean_ ? korean : english;
    }
    bool korean() const { return korean_; }

  private:
    bool korean_;
};

}  // namespace mailora::cli
