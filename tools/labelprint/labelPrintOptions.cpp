#include "tools/labelprint/labelPrintOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "labels/labelNumbers.h"

namespace mailora::labelprint {
namespace {

std::optional<bool> onOff(const QCommandLineParser& parser, const QCommandLineOption& option,
                          QString& error) {
    if (!parser.isSet(option)) return std::nullopt;
    const QString value = parser.value(option);
    if (value == QLatin1String("on")) return true;
    if (value == QLatin1String("off")) return false;
    error =
        QStringLiteral("--%1 takes on or off, not \"%2\"").arg(option.names().constFirst(), value);
    return std::nullopt;
}

std::optional<QString> text(const QCommandLineParser& parser, const QCommandLineOption& option) {
    return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
}

// A number from low to high, or a reason for the usage error.
std::optional<double> boundedNumber(const QCommandLineParser& parser,
                                    const QCommandLineOption& option, double low, double high,
                                    const char* unit, QString& error) {
    if (!parser.isSet(option) || !error.isEmpty()) return std::nullopt;
    const QString value = parser.value(option);
    const std::optional<float> number = labels::strictNumber(value);
    if (!number || *number < low || *number > high) {
        error = QStringLiteral("--%1 takes a number from %2 to %3%4, not \"%5\"")
                    .arg(option.names().constLast())
                    .arg(low)
                    .arg(high)
                    .arg(QString::fromUtf8(unit), value);
        return std::nullopt;
    }
    return *number;
}

// "A-B", "A-" (to the last page) or "A"; the print dialog's rules apply to the numbers of a
// range, and a single page is a page from 1, as with --page.
bool readPageRange(const QString& text, LabelPrintOptions& options) {
    static const QRegularExpression range(QStringLiteral("^ *(\\d+) *(- *(\\d*))? *$"));
    const QRegularExpressionMatch match = range.match(text);
    if (!match.hasMatch()) return false;
    bool ok = false;
    const int first = match.captured(1).toInt(&ok);
    if (!ok) return false;
    options.firstPage = std::max(1, first);
    if (!match.captured(2).isEmpty() && match.captured(3).isEmpty()) {
        options.lastPage = 0;
        return true;
    }
    if (match.captured(2).isEmpty() && first < 1) return false;
    const int last = match.captured(2).isEmpty() ? first : match.captured(3).toInt(&ok);
    if (!ok) return false;
    // A last page below the first prints nothing, as in the print dialog.
    options.lastPage = last < options.firstPage ? -1 : last;
    return true;
}

}  // namespace

std::optional<LabelPrintOptions> parseOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints address labels from a recipients list, every page into one file unless told: "
        "a tab-separated file with one recipient per line (name, title, postcode, address, "
        "detailed address and memo; UTF-8 or code page 949), or a workbook (.xlsx, .ods, .nxl, "
        ".xls) or CSV list (.csv) whose headings name the columns (the template's sheet "
        "\"원본\", A to F), recipients from the row after the headings."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("recipients"),
                                 QStringLiteral("The recipients file or workbook."));
    const QCommandLineOption format(
        {QStringLiteral("f"), QStringLiteral("format")},
        QStringLiteral("Label format: slot 0-9, a label sheet's product number (LS-3108, V3230, "
                       "폼텍3108) or part of a format's name, e.g. 2x8 (default: slot 0, 2×6)."),
        QStringLiteral("format"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("PDF file to write (default: labels.pdf)."),
                                    QStringLiteral("file"));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("Write a 150 dpi PNG image instead."),
                                 QStringLiteral("file"));
    const QCommandLineOption printer(
        QStringLiteral("printer"),
        QStringLiteral("Print on the system's default printer instead."));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        QStringLiteral("sticker (default) or plain: plain paper outlines every label."),
        QStringLiteral("kind"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Print this page of the list alone."),
                                  QStringLiteral("n"));
    const QCommandLineOption pages(
        QStringLiteral("pages"),
        QStringLiteral("Pages to print, A-B, A- or A (default: every page). A first page "
                       "below 1 is 1; a last page below the first prints nothing."),
        QStringLiteral("A-B"));
    const QCommandLineOption skipFirst(QStringLiteral("skip-first-line"),
                                       QStringLiteral("The file's first line is a header."));
    const QCommandLineOption honorific(
        QStringLiteral("honorific"),
        QStringLiteral("Text after the title, e.g. \" 귀중\"; 없음 for none."),
        QStringLiteral("text"));
    const QCommandLineOption dash(QStringLiteral("dash"),
                                  QStringLiteral("Postcode dash: on or off."),
                                  QStringLiteral("on|off"));
    const QCommandLineOption spacing(QStringLiteral("spacing"),
                                     QStringLiteral("Postcode character spacing."),
                                     QStringLiteral("s"));
    const QCommandLineOption nameSpacing(
        QStringLiteral("name-spacing"),
        QStringLiteral("A space after every character of the name: on or off."),
        QStringLiteral("on|off"));
    const QCommandLineOption top(QStringLiteral("top-margin"),
                                 QStringLiteral("Top margin in millimetres, 0 to 200."),
                                 QStringLiteral("mm"));
    const QCommandLineOption left(QStringLiteral("left-margin"),
                                  QStringLiteral("Left margin in millimetres, 0 to 200."),
                                  QStringLiteral("mm"));
    const QCommandLineOption outline(
        QStringLiteral("outline"),
        QStringLiteral("Draw every label's outline, at the label's own size, under its text."));
    const QCommandLineOption list(
        QStringLiteral("list-formats"),
        QStringLiteral("List the label formats and label sheet products and stop."));
    parser.addOptions({format, output, png, printer, paper, page, pages, skipFirst, honorific, dash,
                       spacing, nameSpacing, top, left, outline, list});

    exitCode = 2;
    auto usageError = [&](const QString& message) -> std::optional<LabelPrintOptions> {
        std::fprintf(stderr, "mailora-labels: %s\n%s", qUtf8Printable(message),
                     qUtf8Printable(parser.helpText()));
        return std::nullopt;
    };
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        exitCode = 0;
        return std::nullopt;
    }

    LabelPrintOptions options;
    options.listFormats = parser.isSet(list);
    const QStringList positional = parser.positionalArguments();
    if (!options.listFormats && positional.size() != 1)
        return usageError(QStringLiteral("name one recipients file"));
    if (!positional.isEmpty()) options.recipients = positional.constFirst();

    options.format = parser.value(format);
    // An empty format would read as the default slot without a word.
    if (parser.isSet(format) && options.format.trimmed().isEmpty())
        return usageError(QStringLiteral("--format takes a slot, a product number or a name"));
    options.format.replace(QLatin1Char('x'), QChar(0x00D7))
        .replace(QLatin1Char('X'), QChar(0x00D7));
    options.printer = parser.isSet(printer);
    options.png = parser.value(png);
    const int destinations =
        int(options.printer) + int(parser.isSet(png)) + int(parser.isSet(output));
    if (destinations > 1)
        return usageError(QStringLiteral("choose one of --output, --png and --printer"));
    if ((parser.isSet(png) && options.png.isEmpty()) ||
        (parser.isSet(output) && parser.value(output).isEmpty()))
        return usageError(QStringLiteral("--output and --png take a file name"));
    options.pdf = destinations == 0 ? QStringLiteral("labels.pdf") : parser.value(output);

    const QString kind = parser.isSet(paper) ? parser.value(paper) : QStringLiteral("sticker");
    if (kind != QLatin1String("sticker") && kind != QLatin1String("plain"))
        return usageError(QStringLiteral("--paper takes sticker or plain"));
    options.plainPaper = kind == QLatin1String("plain");

    if (parser.isSet(page) && parser.isSet(pages))
        return usageError(QStringLiteral("choose one of --page and --pages"));
    if (parser.isSet(page)) {
        bool ok = false;
        options.firstPage = options.lastPage = parser.value(page).toInt(&ok);
        if (!ok || options.firstPage < 1)
            return usageError(QStringLiteral("--page takes a page number from 1"));
    }
    if (parser.isSet(pages) && !readPageRange(parser.value(pages), options))
        return usageError(QStringLiteral(
            "--pages takes A-B, A- or A, with whole page numbers (a single page from 1)"));
    options.skipFirstLine = parser.isSet(skipFirst);
    options.honorific = text(parser, honorific);
    options.outline = parser.isSet(outline);
    QString error;
    // A margin past this many millimetres leaves no room for a label on A4.
    constexpr double marginLimit = 200;
    options.spacing = boundedNumber(parser, spacing, 0, 10, "", error);
    options.topMargin = boundedNumber(parser, top, 0, marginLimit, " mm", error);
    options.leftMargin = boundedNumber(parser, left, 0, marginLimit, " mm", error);
    if (!error.isEmpty()) return usageError(error);
    options.dash = onOff(parser, dash, error);
    options.nameSpacing = onOff(parser, nameSpacing, error);
    if (!error.isEmpty()) return usageError(error);
    exitCode = 0;
    return options;
}

}  // namespace mailora::labelprint
