#pragma once
// The command line of mailora-labels.

#include <QString>
#include <QStringList>
#include <optional>

#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora::labelprint {

struct LabelPrintOptions {
    QString recipients;
    // A slot number, a product number ("LS-3108"), or a text of the format's name ("2x8" is taken
    // as "2×8").
    QString format;
    QString pdf;  // output file; empty with printer or png
    QString png;
    bool printer = false;  // the system's default printer
    bool plainPaper = false;
    // Pages to print, from 1: every page unless given; lastPage 0 means the last page, -1 none.
    int firstPage = 1;
    int lastPage = 0;
    bool skipFirstLine = false;
    // Page options; unset ones come from the chosen format, as the print dialog fills them.
    std::optional<QString> honorific;
    std::optional<bool> dash;
    std::optional<double> spacing;
    std::optional<bool> nameSpacing;
    std::optional<double> topMargin;  // millimetres
    std::optional<double> leftMargin;
    bool outline = false;  // every label's own outline under its fields
    bool listFormats = false;
};

const cli::ToolDescription& labelPrintDescription();

// The options from the parsed command line; throws Failure(usageError) for a wrong combination
// or value.
LabelPrintOptions labelPrintOptions(const cli::Arguments& arguments);

// Reads the arguments (the program's name first); on a usage error or --help prints to the
// terminal and gives nothing back, with the exit code to use.
std::optional<LabelPrintOptions> parseOptions(const QStringList& arguments, int& exitCode);

}  // namespace mailora::labelprint
