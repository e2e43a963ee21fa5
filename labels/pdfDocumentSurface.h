#pragma once
// The print surface that gathers every print job as one page of a single A4 PDF file, for a run
// of many pages that is saved rather than printed. The file is complete once close() returns.

#include <QPdfWriter>
#include <QPicture>
#include <QString>
#include <memory>

#include "labels/painterSurface.h"

namespace mailora::labels {

class PdfDocumentSurface : public PainterSurface {
  public:
    // A4 without page margins, so a format's margins are measured from the paper's edge.
    explicit PdfDocumentSurface(const QString& path);
    ~PdfDocumentSurface() override;

    double pageWidth() const override;
    double pageHeight() const override;

    // Finishes the file; throws Failure(failure::printerError) when it could not be written.
    void close();
    int pageCount() const { return pages_; }

  protected:
    QPaintDevice& beginJob() override;
    void finishJob() override;

  private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter document_;
    QPicture page_;
    int pages_ = 0;
};

}  // namespace mailora::labels
