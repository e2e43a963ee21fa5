/*
 * Reads the argument list into an Arguments object. Reader walks the words once from left to
 * right, matches options against the tool's own and the standard ones, checks bounded numbers and
 * records the values; words that are no option are collected as positional. parseArguments runs it
 * and then checks how many positional arguments there are. A mistake leaves through usageError as
 * an exception, so the caller gets a complete result or none.
 */
#include "tools/common/optionParser.h"

#include <charconv>
#include <cmath>
#include <regex>

#include "base/failure.h"

namespace mailora::cli {
namespace {

const Option* findLong(const std::vector<Option>& options, std::string_view name) {
    for (const Option& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

const Option* findShort(const std::vector<Option>& options, char name) {
    for (const Option& o : options)
        if (o.shortName != 0 && o.shortName == name) return &o;
    return nullptr;
}

// to_chars without a precision gives the shortest text that reads back as the same double, so a
// bound shows as 1 or 13.8, not 13.800000.
std::string numberText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// A whole number, or a decimal without an exponent ("13.8", ".5"); spaces around it are allowed.
std::optional<double> readNumber(const std::string& text, bool whole) {
    static const std::regex wholeNumber(R"(^ *[+-]?[0-9]+ *$)");
    static const std::regex decimal(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+) *$)");
    if (!std::regex_match(text, whole ? wholeNumber : decimal)) return std::nullopt;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped: " +5 " is
    // read from the 5 to just behind it. The pattern has ensured a digit, so both searches find
    // something.
    const size_t start = text.find_first_not_of(" +");
    const size_t stop = text.find_last_not_of(' ') + 1;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + stop, value);
    if (error != std::errc() || end != text.data() + stop || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void checkBounds(const Option& option, const std::string& value) {
    const NumberBounds& b = *option.bounds;
    const std::optional<double> number = readNumber(value, b.whole);
    // Both bounds are inclusive. Text that is no number ends in the same message as a number out
    // of range, so "--heading-row x" and "--heading-row 0" are answered alike.
    if (number && *number >= b.low && (!b.high || *number <= *b.high)) return;
    const std::string what = !b.what.empty() ? std::string(b.what)
                             : b.whole       ? "a whole number"
                                             : "a number";
    usageError("--" + std::string(option.name) + " takes " + what + " from " + numberText(b.low) +
               (b.high ? " to " + numberText(*b.high) : std::string()) + std::string(b.unit) +
               ", not \"" + value + "\"");
}

class Reader {
  public:
    Reader(const ToolDescription& tool, const std::vector<std::string>& args)
        : options_(allOptions(tool)), args_(args) {}

    Arguments read(Arguments into) {
        // values_ points at this call's own parameter, so set() may run only while read() does.
        values_ = &into;
        bool optionsEnd = false;
        for (i_ = 0; i_ < args_.size(); ++i_) {
            const std::string& a = args_[i_];
            // A lone dash counts as an argument, and after "--" so does everything else.
            if (optionsEnd || a == "-" || !a.starts_with('-')) {
                positional_.push_back(a);
            } else if (a == "--") {
                optionsEnd = true;
            } else if (a.starts_with("--")) {
                readLong(a.substr(2), "--");
            } else if (a.size() > 2 && findLong(options_, a.substr(1, a.find('=') - 1))) {
                // A single-dash word that names a long option is that option (-all, -data DIR).
                readLong(a.substr(1), "-");
            } else {
                // Reached by one-letter words such as -h, and by -oFILE, as long as no long option
                // is called "oFILE".
                readShort(a);
            }
        }
        return into;
    }

    std::vector<std::string> positional_;

  private:
    void set(const Option& option, std::string value) {
        if (option.bounds && option.taking() != Takes::nothing) checkBounds(option, value);
        values_->record(std::string(option.name), std::move(value));
    }

    // The next argument as the value of option; a usage error when there is none.
    std::string nextValue(const std::string& spelled) {
        // Moves i_ on, so that the loop in read() does not see the value again. Whatever comes
        // next is taken, even a word with a leading dash.
        if (i_ + 1 >= args_.size()) usageError("Missing value after '" + spelled + "'.");
        return args_[++i_];
    }

    void readLong(const std::string& word, const char* dashes) {
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const Option* option = findLong(options_, name);
        if (!option) usageError("Unknown option '" + name + "'.");
        const std::string spelled = dashes + name;
        // Keeps "--name=" apart from a bare "--name": the first has an attached value that is
        // empty, the second has none.
        const std::optional<std::string> attached =
            equals == std::string::npos ? std::nullopt
                                        : std::optional<std::string>(word.substr(equals + 1));
        switch (option->taking()) {
            case Takes::nothing:
                if (attached) usageError("Unexpected value after '" + spelled + "'.");
                set(*option, {});
                return;
            case Takes::value:
                set(*option, attached ? *attached : nextValue(spelled));
                return;
            case Takes::attachedValue:
                set(*option, attached ? *attached : std::string(option->implicitValue));
                return;
            case Takes::valueIfGiven:
                // A bare option is recorded directly and not through set(), as there is no value
                // to hold against the bounds; has() is then true and text() empty.
                if (attached)
                    set(*option, *attached);
                else if (i_ + 1 < args_.size() && !args_[i_ + 1].starts_with('-'))
                    set(*option, args_[++i_]);
                else
                    values_->record(std::string(option->name), {});
                return;
        }
    }

    // -abc: switches a, b and c; -oVALUE or -o VALUE for an option with a value.
    void readShort(const std::string& word) {
        for (size_t k = 1; k < word.size(); ++k) {
            const Option* option = findShort(options_, word[k]);
            if (!option) usageError("Unknown option '" + word.substr(k, 1) + "'.");
            if (option->taking() == Takes::nothing) {
                set(*option, {});
                continue;
            }
            // An option with a value ends the group: the rest of the word is its value, and the
            // next argument is taken only when nothing is left. In -oOUT k is 1, and substr(2)
            // gives OUT.
            const std::string spelled = "-" + word.substr(k, 1);
            set(*option, k + 1 < word.size() ? word.substr(k + 1) : nextValue(spelled));
            return;
        }
    }

    std::vector<Option> options_;
    const std::vector<std::string>& args_;
    size_t i_ = 0;
    Arguments* values_ = nullptr;
};

}  // namespace

std::string Arguments::text(std::string_view name) const {
    const auto it = values_.find(std::string(name));
    return it == values_.end() ? std::string() : it->second;
}

std::optional<std::string> Arguments::optionalText(std::string_view name) const {
    const auto it = values_.find(std::string(name));
    return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<double> Arguments::number(std::string_view name) const {
    const auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    // Reads decimals whatever the option's bounds say, since checkBounds has already refused a
    // fraction where a whole number is due.
    return readNumber(it->second, false);
}

int Arguments::whole(std::string_view name, int unset) const {
    const std::optional<double> n = number(name);
    // The cast drops decimals, so 13.8 becomes 13. unset also stands in for text that is no
    // number.
    return n ? static_cast<int>(*n) : unset;
}

Arguments parseArguments(const ToolDescription& tool, const std::vector<std::string>& args) {
    Reader reader(tool, args);
    Arguments parsed = reader.read({});
    parsed.setPositional(reader.positional_);
    // These requests must work without the tool's arguments, so they return before the count is
    // checked. A wrong option beside them has already thrown in read().
    if (parsed.helpRequested() || parsed.versionRequested() || parsed.completionRequested())
        return parsed;
    const int count = static_cast<int>(parsed.positional().size());
    // A negative mostArguments means no upper limit.
    if (tool.mostArguments >= 0 && count > tool.mostArguments)
        usageError(tool.mostArguments == 0 ? "unexpected argument " + parsed.positional().front()
                                           : "too many arguments");
    if (count < tool.leastArguments) usageError("missing " + std::string(tool.arguments));
    return parsed;
}

void usageError(const std::string& text) {
    throw Failure(failure::usageError, text);
}

}  // namespace mailora::cli
