/*
 * Builds the usage line, the --help text and the version line from a ToolDescription. Small
 * helpers spell an option in two ways, for the synopsis and for the option list. The usage line
 * and the paragraphs of the help text are laid out by wrapText, which counts terminal columns
 * instead of bytes, so that Korean text wraps by its width on the screen.
 */
#include "tools/common/helpText.h"

#include <algorithm>

namespace mailora::cli {
namespace {

constexpr size_t lineWidth = 80;
// Help texts start in this column at most; a longer option line puts its text on the next line.
constexpr size_t widestOptionColumn = 24;

// Columns a UTF-8 text takes on a terminal: Hangul and other wide characters take two.
size_t displayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length of the sequence, so the loop steps over whole
        // characters: 한 is three bytes and counts 2 columns, é is two bytes and counts 1.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three-byte sequences from U+1100 on (Hangul, CJK) are wide; the others narrow.
        width += length >= 3 && !(lead == 0xE0 || (lead == 0xE1 && i + 1 < text.size() &&
                                                   static_cast<unsigned char>(text[i + 1]) < 0x84))
                     ? 2
                     : 1;
        i += length;
    }
    return width;
}

// What follows an option's name: " ARG", "[=ARG]", " [ARG]" or nothing.
std::string argumentSpelling(const Option& o) {
    std::string text;
    switch (o.taking()) {
        case Takes::nothing:
            break;
        case Takes::value:
            text.append(" ").append(o.argument);
            break;
        case Takes::attachedValue:
            text.append("[=").append(o.argument).append("]");
            break;
        case Takes::valueIfGiven:
            text.append(" [").append(o.argument).append("]");
            break;
    }
    return text;
}

// "--name ARG", "-n, --name ARG".
std::string optionSpelling(const Option& o) {
    std::string text;
    if (o.shortName) text.append("-").append(1, o.shortName).append(", ");
    return text.append("--").append(o.name).append(argumentSpelling(o));
}

// The synopsis' word for an option: "[--data DIR]", "[-o OUT]".
std::string synopsisWord(const Option& o) {
    std::string text = "[";
    if (o.shortName)
        text.append("-").append(1, o.shortName);
    else
        text.append("--").append(o.name);
    return text.append(argumentSpelling(o)).append("]");
}

// The synopsis after the program's name.
std::string synopsisWords(const ToolDescription& tool) {
    std::string words;
    // Goes through the tool's own options, not allOptions, so the ones added to it, such as
    // --help, stay out of the synopsis.
    for (const Option& o : tool.options) {
        if (o.hidden) continue;
        if (!words.empty()) words += ' ';
        words += synopsisWord(o);
    }
    if (!tool.arguments.empty()) words.append(" ").append(tool.arguments);
    return words;
}

}  // namespace

std::string wrapText(std::string_view prefix, std::string_view text, size_t width, size_t indent) {
    std::string out(prefix);
    size_t column = displayWidth(prefix);
    bool lineHasWords = false;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            column = 0;
            lineHasWords = false;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(text.find_first_of(" \n", i), text.size());
        const std::string_view word = text.substr(i, end - i);
        const size_t wordWidth = displayWidth(word);
        // The 1 is the space before the word: at width 80 and column 76 a word of 3 columns still
        // fits, one of 4 moves down. A word wider than the line is never split, and lineHasWords
        // keeps it from leaving an empty line before it.
        if (lineHasWords && column + 1 + wordWidth > width) {
            out += '\n';
            column = 0;
            lineHasWords = false;
        }
        // Column 0 means a fresh line, which gets the indent instead of a space. Straight after
        // the prefix neither is added, so a prefix has to bring its own gap.
        if (column == 0) {
            out.append(indent, ' ');
            column = indent;
        } else if (lineHasWords) {
            out += ' ';
            ++column;
        }
        out += word;
        column += wordWidth;
        lineHasWords = true;
        i = end;
    }
    return out;
}

std::string usageText(const ToolDescription& tool) {
    // "usage: mailora-fill" has 19 characters, so with the space the later lines are indented by
    // 20 and begin under the first option.
    const std::string head = std::string("usage: ").append(tool.program);
    return wrapText(head + " ", synopsisWords(tool), lineWidth, head.size() + 1) + "\n";
}

std::string helpText(const ToolDescription& tool) {
    // One line, as help2man reads a synopsis.
    std::string text = std::string("Usage: ").append(tool.program);
    text.append(" ").append(synopsisWords(tool)).append("\n");
    if (!tool.description.empty()) text += wrapText({}, tool.description, lineWidth, 0) + "\n";
    text += "\nOptions:\n";
    const std::vector<Option> options = allOptions(tool);
    // The widest spelling that fits sets the column, plus 4 for two spaces before it and two
    // after. In mailora-fill that is "-o, --output OUT" with 16 characters, so its help texts are
    // indented by 20.
    size_t column = 0;
    for (const Option& o : options)
        if (!o.hidden && optionSpelling(o).size() + 4 <= widestOptionColumn)
            column = std::max(column, optionSpelling(o).size() + 4);
    if (column == 0) column = widestOptionColumn;
    for (const Option& o : options) {
        if (o.hidden) continue;
        std::string line = "  " + optionSpelling(o);
        // line already holds the two leading spaces, so this is the same sum as above. A longer
        // spelling goes out alone, and the cleared line is then padded into a blank prefix for the
        // help text.
        if (line.size() + 2 > column) {
            text += line + "\n";
            line.clear();
        }
        line.resize(column, ' ');
        text += wrapText(line, o.help, lineWidth, column) + "\n";
    }
    text += "\nExit status:\n";
    for (const ExitStatus& e : tool.exitStatuses) {
        std::string line = "  " + std::to_string(e.code);
        // Pads to 7 columns, so that short and long codes line up: "  0" gets 4 more spaces, "
        // 130" gets 2.
        line.resize(std::max<size_t>(line.size() + 2, 7), ' ');
        text += wrapText(line, e.meaning, lineWidth, 7) + "\n";
    }
    return text;
}

std::string versionText(const ToolDescription& tool) {
    return std::string(tool.program) + " " MAILORA_VERSION "\n";
}

}  // namespace mailora::cli
