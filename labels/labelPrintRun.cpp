/*
 * Hands the dialog's options to the engine and then prints page by page, turning a failure into a
 * result that names the page it happened on.
 */
#include "labels/labelPrintRun.h"

namespace mailora::labels {

void applyLabelPrintOptions(qcPrinter& engine, const LabelPrintOptions& options) {
    engine.Paper(options.paper);
    // A slot number takes precedence; formatText is looked at only when slot is negative.
    if (options.slot >= 0) {
        selectActiveSlot(engine.state(), options.slot);
    } else {
        engine.PaperType(options.formatText);
    }
    engine.Hoching(options.honorific);
    engine.NameSpace(options.nameSpace ? 1 : 0);
    engine.ZipcodeDash(options.zipcodeDash ? 1 : 0);
    engine.ZipcodeSpace(options.zipcodeSpace);
}

QString labelPageHeader(int page, int pageTotal) {
    return QString::number(page) + QStringLiteral(" / ") + QString::number(pageTotal);
}

LabelRunResult printLabelPages(qcPrinter& engine, const LabelRowReader& rows,
                               const LabelPageRange& range, int pageTotal,
                               const std::function<void(int page)>& pagePrinted) {
    LabelRunResult result;
    // The grid is read once, so the format must be selected before the run starts.
    const int columns = engine.state().columns;
    const int rowCount = engine.state().rows;
    for (int page = range.first; page <= range.last; ++page) {
        // Only Failure is caught here; other exceptions reach the caller, as does anything thrown
        // by pagePrinted, which runs outside the try.
        try {
            loadLabelPage(engine, rows, page, columns, rowCount);
            engine.PageCount(labelPageHeader(page, pageTotal));
            engine.ExcutePrint();
        } catch (const Failure& failure) {
            result.failedPage = page;
            result.problem = Problem::of(failure);
            return result;
        }
        // Counted only after the print call returned, so a failed page is not included.
        ++result.pagesPrinted;
        if (pagePrinted) pagePrinted(page);
    }
    return result;
}

}  // namespace mailora::labels
