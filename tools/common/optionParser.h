#pragma once
// Reads a command line against a tool's description. Every mistake is a Failure(usageError)
// whose text names it, for the one usage-error path of toolMain.h.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/toolDescription.h"

namespace mailora::cli {

// The options given and the arguments, every number already checked against its bounds.
class Arguments {
  public:
    bool has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
    // The value given last (options may repeat); empty when the option is absent or a switch.
    std::string text(std::string_view name) const;
    std::optional<std::string> optionalText(std::string_view name) const;
    // A bounded number's value; none when absent.
    std::optional<double> number(std::string_view name) const;
    int whole(std::string_view name, int unset) const;
    const std::vector<std::string>& positional() const { return positional_; }

    bool helpRequested() const { return has("help"); }
    // A bare --version: the program's version, not a value of a tool's own --version.
    bool versionRequested() const { return has("version") && text("version").empty(); }
    bool completionRequested() const { return has("completion-bash"); }

    // The parser's record of an option given, and of the arguments.
    void record(std::string name, std::string value) {
        values_[std::move(name)] = std::move(value);
    }
    void setPositional(std::vector<std::string> positional) { positional_ = std::move(positional); }

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// The arguments after the program's name. Throws Failure(usageError) for an unknown option, a
// missing or unexpected value, a number out of its bounds, or too few or too many arguments
// (these not when --help, --version or --completion-bash is given).
Arguments parseArguments(const ToolDescription& tool, const std::vector<std::string>& args);

// Throws the usage error with text: a tool's own checks of its options go the same way.
[[noreturn]] void usageError(const std::string& text);

}  // namespace mailora::cli
