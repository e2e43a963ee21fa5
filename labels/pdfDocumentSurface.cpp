/*
 * Writes a PDF with one A4 page per job: a job is painted into a picture, and finishJob plays it
 * onto a page through a second painter, which stays active from the first job until close. Call
 * close to learn whether the document was finished, since the destructor ends it without reporting
 * an error.
 */
#include "labels/pdfDocumentSurface.h"

#include <QFileInfo>
#include <QPageLayout>

#include "base/failure.h"

namespace mailora::labels {
namespace {

constexpr int pdfResolution = 1200;
constexpr double twipsPerInch = 1440;

}  // namespace

PdfDocumentSurface::PdfDocumentSurface(const QString& path)
    : path_(path), writer_(std::make_unique<QPdfWriter>(path)) {
    writer_->setResolution(pdfResolution);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer_->setCreator(QStringLiteral("Mailora"));
}

PdfDocumentSurface::~PdfDocumentSurface() {
    // The open job ends first, while the picture it paints on still exists.
    abandonJob();
    if (document_.isActive()) document_.end();
}

double PdfDocumentSurface::pageWidth() const {
    // With zero margins the writer's width is the whole page: about 9921 dots × 1440 / 1200 make
    // some 11905 twips.
    return writer_->width() * twipsPerInch / writer_->logicalDpiX();
}

double PdfDocumentSurface::pageHeight() const {
    return writer_->height() * twipsPerInch / writer_->logicalDpiY();
}

// Each job is recorded as a picture in the surface's own scale, then played onto the next page
// of the document, so the painter of a job ends with the job as on a printer.
QPaintDevice& PdfDocumentSurface::beginJob() {
    page_ = QPicture();
    return page_;
}

void PdfDocumentSurface::finishJob() {
    if (!document_.isActive()) {
        // Beginning the painter already opens the first page, so newPage is for later jobs only.
        if (!document_.begin(writer_.get())) {
            throw Failure(failure::printerError,
                          "Printer error: cannot write " + path_.toStdString());
        }
    } else if (!writer_->newPage()) {
        throw Failure(failure::printerError,
                      "Printer error: cannot add a page to " + path_.toStdString());
    }
    document_.drawPicture(0, 0, page_);
    ++pages_;
}

void PdfDocumentSurface::close() {
    if (document_.isActive() && !document_.end()) {
        throw Failure(failure::printerError,
                      "Printer error: " + path_.toStdString() + " could not be finished");
    }
    // Without pages the document was never begun, so no file is expected.
    if (pages_ > 0 && !QFileInfo(path_).isFile()) {
        throw Failure(failure::printerError,
                      "Printer error: " + path_.toStdString() + " was not written");
    }
}

}  // namespace mailora::labels
