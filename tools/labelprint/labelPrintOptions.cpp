/*
 * Turns the command line of mailora-labels into one checked LabelPrintOptions for the run.
 * labelPrintDescription declares the options, cli::runTool parses against that table, and
 * labelPrintOptions reads the parsed values, refuses wrong combinations and fills the struct. Page
 * options that were not given stay unset, so that the run can tell "not given" from a given 0 or
 * off and take the chosen format's value. main passes the description and labelPrintOptions to
 * runTool itself; parseOptions wraps the same steps for a caller that holds a QStringList.
 */
#include "tools/labelprint/labelPrintOptions.h"

#include <QRegularExpression>
#include <algorithm>
#include <iostream>

#include "tools/common/toolMain.h"

namespace mailora::labelprint {
namespace {

// A margin past this many millimetres leaves no room for a label on A4.
constexpr double marginLimit = 200;

// Decodes the argument as UTF-8, so Hangul values such as 없음 arrive intact.
QString text(const cli::Arguments& arguments, std::string_view name) {
    return QString::fromStdString(arguments.text(name));
}

// Three outcomes: nullopt when the option is absent, which lets setPageOptions fall back to the
// format's own setting, otherwise true or false. The match is exact, so "On" or "1" is a usage
// error; usageError throws, which is why no return follows it.
std::optional<bool> onOff(const cli::Arguments& arguments, std::string_view name) {
    if (!arguments.has(name)) return std::nullopt;
    const std::string value = arguments.text(name);
    if (value == "on") return true;
    if (value == "off") return false;
    cli::usageError("--" + std::string(name) + " takes on or off, not \"" + value + "\"");
}

// The value of a bounded decimal option, as the label engine holds it (single precision).
std::optional<double> decimal(const cli::Arguments& arguments, std::string_view name) {
    // The range is not checked here: the limits stand in the bounds of labelPrintDescription. A
    // given 0 comes back as a value, not as nullopt, and overrideMargins relies on that
    // difference.
    const std::optional<double> number = arguments.number(name);
    if (!number) return std::nullopt;
    return static_cast<float>(*number);
}

// "A-B", "A-" (to the last page) or "A"; the print dialog's rules apply to the numbers of a
// range, and a single page is a page from 1, as with --page.
bool readPageRange(const QString& text, LabelPrintOptions& options) {
    // Group 2 is the dash with whatever follows it, group 3 the digits after it. "3-5" gives "-5"
    // and "5", "3-" gives "-" and nothing, and "3" leaves both empty, so group 2 tells an open
    // range from a single page.
    static const QRegularExpression range(QStringLiteral("^ *(\\d+) *(- *(\\d*))? *$"));
    const QRegularExpressionMatch match = range.match(text);
    if (!match.hasMatch()) return false;
    bool ok = false;
    // The pattern admits digits alone, so toInt fails here just for a number too large for an int,
    // such as 99999999999.
    const int first = match.captured(1).toInt(&ok);
    if (!ok) return false;
    // A range may start below 1: "0-4" prints pages 1 to 4.
    options.firstPage = std::max(1, first);
    if (!match.captured(2).isEmpty() && match.captured(3).isEmpty()) {
        options.lastPage = 0;
        return true;
    }
    // A lone "0" is refused although "0-4" is accepted. The test needs the number as typed, since
    // firstPage has already been raised to 1.
    if (match.captured(2).isEmpty() && first < 1) return false;
    // For a single page ok is still true from the first conversion, so the check below matters
    // just for "A-B".
    const int last = match.captured(2).isEmpty() ? first : match.captured(3).toInt(&ok);
    if (!ok) return false;
    // A last page below the first prints nothing, as in the print dialog.
    options.lastPage = last < options.firstPage ? -1 : last;
    // A range that prints nothing is still well formed: "5-3" gives 5 and -1, and "0-0" gives 1
    // and -1. A typed last page of 0 thus never reaches lastPage as 0, which would mean up to the
    // last page.
    return true;
}

}  // namespace

const cli::ToolDescription& labelPrintDescription() {
    using namespace cli;
    // Built once on the first call and returned by reference, so callers may keep the reference.
    // The option names must match the strings that labelPrintOptions looks up.
    static const ToolDescription tool{
        .program = "mailora-labels",
        .arguments = "RECIPIENTS",
        .mostArguments = -1,
        .argumentsComplete = Completes::files,
        .description =
            "Prints address labels from a recipients list, every page into one file unless "
            "told: a tab-separated file with one recipient per line (name, title, postcode, "
            "address, detailed address and memo; UTF-8 or code page 949), or a workbook (.xlsx, "
            ".ods, .nxl, .xls) or CSV list (.csv) whose headings name the columns (the "
            "template's sheet \"원본\", A to F), recipients from the row after the headings.",
        .options =
            {
                {.name = "format",
                 .shortName = 'f',
                 .argument = "FORMAT",
                 .help = "label format: slot 0-9, a label sheet's product number (LS-3108, "
                         "V3230, 폼텍3108) or part of a format's name, e.g. 2x8 (default: slot "
                         "0, 2×6)"},
                {.name = "output",
                 .shortName = 'o',
                 .argument = "FILE",
                 .help = "PDF file to write (default: labels.pdf)",
                 .completes = Completes::files},
                {.name = "png",
                 .argument = "FILE",
                 .help = "write 150 dpi PNG images instead (pages after the first as "
                         "FILE-N.png)",
                 .completes = Completes::files},
                {.name = "printer", .help = "print on the system's default printer instead"},
                {.name = "paper",
                 .argument = "KIND",
                 .help = "sticker (default) or plain: plain paper outlines every label",
                 .completes = Completes::words,
                 .words = {"sticker", "plain"}},
                {.name = "page",
                 .argument = "N",
                 .help = "print this page of the list alone",
                 .bounds = NumberBounds{.low = 1, .high = 1000000, .what = "a page number"}},
                {.name = "pages",
                 .argument = "A-B",
                 .help = "pages to print, A-B, A- or A (default: every page); a first page "
                         "below 1 is 1, a last page below the first prints nothing"},
                {.name = "skip-first-line", .help = "the file's first line is a header"},
                {.name = "honorific",
                 .argument = "TEXT",
                 .help = "text after the title, e.g. \" 귀중\"; 없음 for none"},
                {.name = "dash",
                 .argument = "on|off",
                 .help = "postcode dash: on or off",
                 .completes = Completes::words,
                 .words = {"on", "off"}},
                {.name = "spacing",
                 .argument = "S",
                 .help = "postcode character spacing, 0 to 10",
                 .bounds = NumberBounds{.low = 0, .high = 10, .whole = false}},
                {.name = "name-spacing",
                 .argument = "on|off",
                 .help = "a space after every character of the name: on or off",
                 .completes = Completes::words,
                 .words = {"on", "off"}},
                {.name = "top-margin",
                 .argument = "MM",
                 .help = "top margin in millimetres, 0 to 200",
                 .bounds =
                     NumberBounds{.low = 0, .high = marginLimit, .whole = false, .unit = " mm"}},
                {.name = "left-margin",
                 .argument = "MM",
                 .help = "left margin in millimetres, 0 to 200",
                 .bounds =
                     NumberBounds{.low = 0, .high = marginLimit, .whole = false, .unit = " mm"}},
                {.name = "outline",
                 .help = "draw every label's outline, at the label's own size, under its text"},
                {.name = "list-formats",
                 .help = "list the label formats and label sheet products and stop"},
            },
        .exitStatuses =
            {
                {0,
                 "the labels were printed (or nothing was to print), or --help, --version "
                 "or --list-formats"},
                {1,
                 "the list cannot be read, a page cannot be drawn or written, or no "
                 "installed font prints Hangul"},
                {2, "a usage error: a wrong option or value, or no format matches"},
            },
    };
    return tool;
}

// Checks run in order and the first one that fails throws, so a caller gets either a complete
// struct or none.
LabelPrintOptions labelPrintOptions(const cli::Arguments& arguments) {
    LabelPrintOptions options;
    options.listFormats = arguments.has("list-formats");
    const std::vector<std::string>& positional = arguments.positional();
    // The count is checked here because it depends on another option: --list-formats runs without
    // a recipients file.
    if (!options.listFormats && positional.size() != 1) cli::usageError("name one recipients file");
    if (!positional.empty()) options.recipients = QString::fromStdString(positional.front());

    options.format = text(arguments, "format");
    // An empty format would read as the default slot without a word.
    if (arguments.has("format") && options.format.trimmed().isEmpty())
        cli::usageError("--format takes a slot, a product number or a name");
    // Every x in the text is turned into the multiplication sign, in either case, so "2X8" becomes
    // "2×8" too.
    options.format.replace(QLatin1Char('x'), QChar(0x00D7))
        .replace(QLatin1Char('X'), QChar(0x00D7));
    options.printer = arguments.has("printer");
    options.png = text(arguments, "png");
    // Counts the options present, not their values, so an empty --png still counts as a
    // destination and is caught by the file name check below.
    const int destinations =
        int(options.printer) + int(arguments.has("png")) + int(arguments.has("output"));
    if (destinations > 1) cli::usageError("choose one of --output, --png and --printer");
    // makeSurface takes an empty png to mean PDF output, so an empty name must not get past this
    // point.
    if ((arguments.has("png") && options.png.isEmpty()) ||
        (arguments.has("output") && text(arguments, "output").isEmpty()))
        cli::usageError("--output and --png take a file name");
    // labels.pdf is the default just when no destination was named; with --png or --printer the
    // run does not use pdf.
    options.pdf = destinations == 0 ? QStringLiteral("labels.pdf") : text(arguments, "output");

    const std::string kind = arguments.has("paper") ? arguments.text("paper") : "sticker";
    if (kind != "sticker" && kind != "plain") cli::usageError("--paper takes sticker or plain");
    options.plainPaper = kind == "plain";

    // Both options write firstPage and lastPage, so the second would silently override the first.
    if (arguments.has("page") && arguments.has("pages"))
        cli::usageError("choose one of --page and --pages");
    // "--page 3" sets both ends to 3. With neither option the struct's defaults of 1 and 0 stand,
    // which print the whole list.
    if (arguments.has("page")) options.firstPage = options.lastPage = arguments.whole("page", 1);
    if (arguments.has("pages") && !readPageRange(text(arguments, "pages"), options))
        cli::usageError(
            "--pages takes A-B, A- or A, with whole page numbers (a single page from 1)");
    options.skipFirstLine = arguments.has("skip-first-line");
    // Assigned just when given: an optional that holds a text, even an empty one, takes precedence
    // over the format's honorific in setPageOptions.
    if (arguments.has("honorific")) options.honorific = text(arguments, "honorific");
    options.outline = arguments.has("outline");
    options.spacing = decimal(arguments, "spacing");
    options.topMargin = decimal(arguments, "top-margin");
    options.leftMargin = decimal(arguments, "left-margin");
    options.dash = onOff(arguments, "dash");
    options.nameSpacing = onOff(arguments, "name-spacing");
    return options;
}

std::optional<LabelPrintOptions> parseOptions(const QStringList& arguments, int& exitCode) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name; an empty list gives no arguments. toStdString writes
    // UTF-8, which text() decodes again.
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
    std::optional<LabelPrintOptions> options;
    exitCode = cli::runTool(labelPrintDescription(), args, std::cout, std::cerr,
                            [&](const cli::Arguments& parsed) {
                                // Reached after a successful parse. If labelPrintOptions throws,
                                // the assignment does not happen and options stays empty, which is
                                // how the caller learns that there is nothing to run.
                                options = labelPrintOptions(parsed);
                                return 0;
                            });
    return options;
}

}  // namespace mailora::labelprint
