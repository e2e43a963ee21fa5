/*
 * Drives one QPrinter, opened on the default printer or on PDF output, and reports page sizes in
 * twips. For PDF output, beginJob names the job's file before handing out the device, and
 * finishJob checks the result and adds the file to written_, whose length decides the next name.
 */
#include "labels/printerSurface.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>

#include "base/failure.h"

namespace mailora::labels {
namespace {

// The floating-point 1440.0 keeps fractions: 4800 pixels at 600 dpi are 11520 twips.
double twips(int pixels, int dpi) {
    return pixels * 1440.0 / dpi;
}

}  // namespace

PrinterSurface::PrinterSurface() {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        throw Failure(failure::printerError, "Printer error: no default printer is set up");
    }
    printer_ = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
}

PrinterSurface::PrinterSurface(const QString& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), pdfPath_(pdfPath) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer_->setFullPage(false);
}

// Must happen here, while printer_ still exists: members are destroyed before the base class,
// whose destructor would come too late for an open job.
PrinterSurface::~PrinterSurface() {
    abandonJob();
}

double PrinterSurface::pageWidth() const {
    return twips(printer_->width(), printer_->logicalDpiX());
}

double PrinterSurface::pageHeight() const {
    return twips(printer_->height(), printer_->logicalDpiY());
}

// With one file written, out/labels.pdf becomes out/labels-2.pdf; only the last suffix is split
// off, so a.b.pdf becomes a.b-2.pdf.
QString PrinterSurface::jobFileName() const {
    if (written_.isEmpty()) return pdfPath_;
    const QFileInfo info(pdfPath_);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') +
           QString::number(written_.size() + 1) + suffix;
}

QPaintDevice& PrinterSurface::beginJob() {
    if (!pdfPath_.isEmpty()) printer_->setOutputFileName(jobFileName());
    return *printer_;
}

// A file counts as written only after both checks pass, so a failed job leaves the numbering
// unchanged.
void PrinterSurface::finishJob() {
    if (printer_->printerState() == QPrinter::Error) {
        throw Failure(failure::printerError, "Printer error: the print job failed");
    }
    if (!pdfPath_.isEmpty()) {
        const QString file = printer_->outputFileName();
        if (!QFileInfo(file).isFile()) {
            throw Failure(failure::printerError,
                          "Printer error: " + file.toStdString() + " was not written");
        }
        written_ << file;
    }
}

}  // namespace mailora::labels
