#pragma once
// The print surface on a QPrinter: the system's default printer, or PDF files. Every print job
// of a PDF surface is one file: the first is the file named, later ones get "-2", "-3", … before
// the extension, so no page overwrites another.

#include <QPrinter>
#include <QString>
#include <memory>

#include "labels/painterSurface.h"

namespace mailora::labels {

class PrinterSurface : public PainterSurface {
  public:
    // Prints on the system's default printer; throws Failure(failure::printerError) when none is
    // set up.
    PrinterSurface();
    // Writes A4 PDF files without page margins, so the format's margins are measured from the
    // paper's edge.
    explicit PrinterSurface(const QString& pdfPath);
    ~PrinterSurface() override;

    double pageWidth() const override;
    double pageHeight() const override;

    // Files written so far, in job order (PDF output only).
    const QStringList& writtenFiles() const { return written_; }

  protected:
    QPaintDevice& beginJob() override;
    void finishJob() override;

  private:
    QString jobFileName() const;

    std::unique_ptr<QPrinter> printer_;
    QString pdfPath_;
    QStringList written_;
};

}  // namespace mailora::labels
