#pragma once
// Where the label windows' print jobs go: the system's default printer, or, on a machine without
// one, a PDF file the user chooses. Tests put a recording surface in its place.

#include <QString>
#include <functional>
#include <memory>

#include "base/prompter.h"
#include "labels/printSurface.h"

class QWidget;

namespace mailora::labels {
class PdfDocumentSurface;
class PrinterSurface;
}  // namespace mailora::labels

namespace mailora::ui {

class LabelPrintDestination {
  public:
    virtual ~LabelPrintDestination() = default;
    // The surface of a new print run, valid until close; null when the user chose not to print.
    virtual labels::PrintSurface* open(QWidget* parent, Prompter& prompter) = 0;
    // Ends the run; a PDF file is finished here. Failures reach the caller.
    virtual void close() = 0;
    // The PDF file the last run was saved in once it is closed; empty for a printer.
    virtual QString savedFile() const { return {}; }

    // The folder a PDF file chooser opens in; the home folder when empty.
    void setPdfFolder(const QString& folder) { pdfFolder_ = folder; }
    const QString& pdfFolder() const { return pdfFolder_; }

  private:
    QString pdfFolder_;
};

class SystemLabelPrintDestination : public LabelPrintDestination {
  public:
    SystemLabelPrintDestination();
    ~SystemLabelPrintDestination() override;

    labels::PrintSurface* open(QWidget* parent, Prompter& prompter) override;
    void close() override;
    QString savedFile() const override { return savedFile_; }

    // Whether the system has a default printer; asks Qt's printer list by default.
    std::function<bool()> hasDefaultPrinter;
    // The PDF file to save to, or empty when the user cancelled; by default a file chooser that
    // opens in pdfFolder().
    std::function<QString(QWidget* parent)> choosePdfFile;

  private:
    std::unique_ptr<labels::PrinterSurface> printer_;
    std::unique_ptr<labels::PdfDocumentSurface> pdf_;
    QString pdfFile_;
    QString savedFile_;
};

// The question asked when there is no default printer.
Message noPrinterQuestion();

// Where the labels of a list are saved as PDF: the folder of the list's workbook, or the
// template's when the list has no file of its own.
QString labelPdfFolder(const QString& workbook, const QString& templateFile);

}  // namespace mailora::ui
