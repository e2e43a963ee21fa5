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
};

class SystemLabelPrintDestination : public LabelPrintDestination {
  public:
    SystemLabelPrintDestination();
    ~SystemLabelPrintDestination() override;

    labels::PrintSurface* open(QWidget* parent, Prompter& prompter) override;
    void close() override;

    // Whether the system has a default printer; asks Qt's printer list by default.
    std::function<bool()> hasDefaultPrinter;
    // The PDF file to save to, or empty when the user cancelled; a file chooser by default.
    std::function<QString(QWidget* parent)> choosePdfFile;

  private:
    std::unique_ptr<labels::PrinterSurface> printer_;
    std::unique_ptr<labels::PdfDocumentSurface> pdf_;
};

// The question asked when there is no default printer.
Message noPrinterQuestion();

}  // namespace mailora::ui
