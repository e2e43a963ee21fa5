// Times the label windows' heavy paths: a print run of 1,000 recipients as 3×8 pages into one
// PDF, started with the print dialog's print button, and one full redraw of the layout editor's
// preview at the editor's zoom. Prints the median and the fastest of several runs.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "labels/imageSurface.h"
#include "labels/labelLayoutModel.h"
#include "labels/labelPageRows.h"
#include "labels/pdfDocumentSurface.h"
#include "labels/qcPrinter.h"
#include "store/registry.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"
#include "ui/frmLabel.h"
#include "ui/frmPrintForm.h"
#include "ui/labelPageView.h"
#include "ui/labelPrintDestination.h"
#include "ui/labelSheetRows.h"

namespace {

using namespace mailora;

constexpr int recipientCount = 1000;
constexpr int printRuns = 5;
constexpr int redrawRuns = 30;

// Every run goes into a new PDF file of its own.
class PdfDestination : public ui::LabelPrintDestination {
  public:
    explicit PdfDestination(QString folder) : folder_(std::move(folder)) {}
    labels::PrintSurface* open(QWidget*, Prompter&) override {
        // Assigning the new surface destroys that of the previous run. This object keeps
        // ownership, so the returned pointer is valid until the next open().
        pdf_ = std::make_unique<labels::PdfDocumentSurface>(
            folder_ + QStringLiteral("/run-%1.pdf").arg(++runs_));
        return pdf_.get();
    }
    void close() override {
        // Read before the surface is closed and kept in a public field for main(). An open() must
        // come first, since pdf_ is null until then.
        pages = pdf_->pageCount();
        pdf_->close();
    }
    int pages = 0;

  private:
    QString folder_;
    int runs_ = 0;
    std::unique_ptr<labels::PdfDocumentSurface> pdf_;
};

struct Timing {
    double median;
    double fastest;
};

Timing summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    // Element n/2 of the sorted times is the middle one of 5 print runs (index 2) and the upper
    // middle one of 30 redraws (index 15). The list must hold at least one time.
    return {ms[ms.size() / 2], ms.front()};
}

void fill(testing::MemoryHost& host) {
    host.openWorkbook("recipients.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* streets[] = {u"서울특별시 중구 세종대로 ", u"부산광역시 해운대구 센텀중앙로 ",
                                 u"대전광역시 유성구 대학로 ", u"경기도 고양시 덕양구 중앙로 "};
    for (int i = 0; i < recipientCount; ++i) {
        // Row 1 stays unwritten; the recipients fill rows 2 to 1001, and column C runs from 10000
        // to 10999.
        const int row = i + 2;
        const std::u16string n = QString::number(i + 1).toStdU16String();
        host.put({'A', row}, u"수신인" + n);
        host.put({'B', row}, u"과장");
        host.put({'C', row}, QString::number(10000 + i).toStdU16String());
        host.put({'D', row}, streets[i % 4] + n + u" 우편빌딩 " + n + u"동");
        host.put({'E', row}, n + u"호");
        host.put({'F', row}, i % 3 == 0 ? u"VIP" : u"");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so the default must be set before
    // that; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared ahead of the destination and both windows, so it outlives them and then removes the
    // PDFs of the runs.
    QTemporaryDir folder;
    setRegStoreDirectory(folder.path());
    QApplication app(argc, argv);

    testing::MemoryHost host;
    fill(host);
    testing::RecordingPrompter prompter;
    labels::LabelEngineState state;
    PdfDestination destination(folder.path());
    ui::frmLabel dialog(host, prompter, state, destination);
    dialog.findChild<QComboBox*>(QStringLiteral("cmbPaper"))->setCurrentIndex(3);
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"));

    std::vector<double> printMs;
    for (int run = 0; run < printRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // click() returns after directly connected slots have run, so their work falls inside the
        // timed span.
        print->click();
        printMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const Timing printTiming = summarise(printMs);
    const int pages = destination.pages;

    // The editor opens on page 1, as the dialog's preview loads it.
    labels::ImageSurface idle;
    // This engine, the print dialog and the editor share one state object, so the page is loaded
    // before the editor is built on it.
    labels::qcPrinter engine(state, idle);
    labels::loadLabelPage(engine, ui::sheetLabelRows(host), 1, state.columns, state.rows);
    ui::frmPrintForm editor(state, destination, prompter);
    editor.show();
    // Handles the events queued by show(), so that the first timed redraw does not pay for them.
    QApplication::processEvents();
    // An inch has 1440 twips, so 15 twips per pixel give 96 dots per inch.
    const int dotsPerInch = 1440 / editor.page()->twipsPerPixel();
    std::vector<double> redrawMs;
    for (int run = 0; run < redrawRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        labels::ImageSurface picture(dotsPerInch, labels::editorPageWidth,
                                     labels::editorPageHeight);
        editor.drawPreview(picture);
        editor.page()->setPreview(picture.pages().back());
        // repaint() paints at once; update() would queue the painting past the end of the timed
        // span.
        editor.page()->repaint();
        redrawMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const Timing redraw = summarise(redrawMs);

    std::printf("%d recipients as 3×8 labels into one PDF through the print dialog: %d pages\n",
                recipientCount, pages);
    std::printf(
        "  print run: median %.0f ms, fastest %.0f ms over %d runs (goal: within 3000 ms)\n",
        printTiming.median, printTiming.fastest, printRuns);
    std::printf("layout editor, full preview redraw (23 labels at %d twips per pixel):\n",
                editor.page()->twipsPerPixel());
    std::printf("  median %.1f ms, fastest %.1f ms over %d runs (goal: within 50 ms)\n",
                redraw.median, redraw.fastest, redrawRuns);
    // 1,000 recipients at 24 a page fill 41 pages (984 labels) and leave 16 for page 42. The
    // medians are compared unrounded: 3000.4 ms prints as 3000 but misses the goal.
    const bool met = pages == 42 && printTiming.median <= 3000 && redraw.median <= 50;
    return met ? 0 : 1;
}
