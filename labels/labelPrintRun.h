#pragma once
// A print run of label pages as the print dialog makes it: the page options on the engine, then
// for every page its rows loaded, the header "p / total" and one print job. A failing page ends
// the run there.

#include <QString>
#include <functional>
#include <optional>

#include "base/problem.h"
#include "labels/labelPageRange.h"
#include "labels/labelPageRows.h"
#include "labels/qcPrinter.h"

namespace mailora::labels {

// The options the print dialog hands to the engine before the first page.
struct LabelPrintOptions {
    QString paper;       // "스티커용지" or "일반용지"
    QString formatText;  // selects the active format by the text its record contains
    int slot = -1;       // when 0 or more, selects this slot (or the product slot) instead
    QString honorific;
    bool nameSpace = false;
    bool zipcodeDash = false;
    float zipcodeSpace = 0;
};

void applyLabelPrintOptions(qcPrinter& engine, const LabelPrintOptions& options);

// The header printed at the top of page p: "p / total".
QString labelPageHeader(int page, int pageTotal);

struct LabelRunResult {
    int pagesPrinted = 0;
    // The page that failed, and why; the pages before it were printed.
    std::optional<int> failedPage;
    std::optional<Problem> problem;
};

// Prints the pages of the range with the engine's active format (columns × rows labels each).
// Failures of the rows or of the surface stop the run at their page and are returned, not thrown.
// pagePrinted, when given, runs after each page has been handed on.
LabelRunResult printLabelPages(qcPrinter& engine, const LabelRowReader& rows,
                               const LabelPageRange& range, int pageTotal,
                               const std::function<void(int page)>& pagePrinted = {});

}  // namespace mailora::labels
