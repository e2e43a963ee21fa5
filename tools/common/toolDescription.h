#pragma once
// A program's command line, described once: its options (name, short name, argument, help text,
// bounds), its arguments and its exit codes. The parser, --help, the manual page made from it and
// the bash completion are all generated from this description.

#include <optional>
#include <string_view>
#include <vector>

namespace mailora::cli {

// What an option's value or an argument is, for the shell's completion.
enum class Completes { nothing, files, folders, words };

// How an option takes its value.
enum class Takes {
    nothing,        // a switch
    value,          // --name VALUE, --name=VALUE, -n VALUE, -nVALUE
    attachedValue,  // --name=VALUE only; a bare --name means implicitValue and never takes the
                    // next argument (a file name after it stays a file name)
    valueIfGiven,   // --name VALUE when the next argument does not begin with '-', or
                    // --name=VALUE; a bare --name is a switch (for a tool without arguments)
};

// A number option's range, checked by the parser with one message for every tool.
struct NumberBounds {
    double low = 0;
    std::optional<double> high;  // none: no upper bound
    bool whole = true;           // whole numbers only; else decimals such as 13.8
    std::string_view what = {};  // "a row number"; default "a whole number" or "a number"
    std::string_view unit = {};  // " mm", shown after the range
};

struct Option {
    std::string_view name;           // the long name, without the dashes
    char shortName = 0;              // 0: none
    std::string_view argument = {};  // the value's name in --help ("DIR"); empty: a switch
    std::string_view help = {};
    Takes takes = Takes::nothing;  // value when argument is given and this is left as nothing
    std::string_view implicitValue = {};  // the value of a bare --name (Takes::attachedValue)
    std::optional<NumberBounds> bounds = {};
    Completes completes = Completes::nothing;
    std::vector<std::string_view> words = {};  // the choices the shell offers (Completes::words)
    bool hidden = false;                       // left out of --help and the manual page

    Takes taking() const {
        return takes == Takes::nothing && !argument.empty() ? Takes::value : takes;
    }
};

struct ExitStatus {
    int code;
    std::string_view meaning;
};

struct ToolDescription {
    std::string_view program;         // "mailora-fill"
    std::string_view arguments = {};  // the synopsis after the options: "WORKBOOK", "[FILE...]"
    int leastArguments = 0;
    int mostArguments = 0;  // -1: any number
    Completes argumentsComplete = Completes::nothing;
    // Completes::files only: the file name endings the shell offers ("zip"), folders besides;
    // empty: every file.
    std::vector<std::string_view> argumentFileTypes = {};
    std::string_view description = {};  // paragraphs separated by an empty line
    std::vector<Option> options = {};   // the tool's own, and the shared ones it takes (--data)
    std::vector<ExitStatus> exitStatuses = {};
};

// The shared options every tool describes alike. --help, --version and the hidden
// --completion-bash are added to every tool by the parser; --data is taken by the tools that
// read the postcode book.
Option dataOption(std::string_view help = {});
// The options the layer adds to every tool (after the tool's own).
std::vector<Option> standardOptions(const ToolDescription& tool);
// The tool's options with the standard ones after them.
std::vector<Option> allOptions(const ToolDescription& tool);

// The exit status of a usage error, the same for every tool.
inline constexpr int usageExitStatus = 2;

}  // namespace mailora::cli
