/*
 * Chooses between the default printer and a PDF file when a run opens, and owns the surface until
 * close(). The caller gets a bare pointer that close() or the next open() makes invalid.
 * savedFile() is filled after the PDF has closed without an exception.
 */
#include "ui/labelPrintDestination.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>

#include "labels/pdfDocumentSurface.h"
#include "labels/printerSurface.h"

namespace mailora::ui {
namespace {

QString askForPdfFile(QWidget* parent, const QString& folder) {
    // A folder that no longer exists falls back to the home folder.
    const QDir start = !folder.isEmpty() && QFileInfo(folder).isDir() ? QDir(folder) : QDir::home();
    QFileDialog chooser(parent, QStringLiteral("라벨을 PDF 파일로 저장"),
                        start.filePath(QStringLiteral("주소라벨.pdf")),
                        QStringLiteral("PDF 파일 (*.pdf)"));
    chooser.setObjectName(QStringLiteral("pdfFileDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("pdf"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
    return chooser.selectedFiles().constFirst();
}

}  // namespace

Message noPrinterQuestion() {
    Message m;
    m.icon = MessageIcon::question;
    m.buttons = MessageButtons::yesNo;
    m.text =
        u"\r기본 프린터가 설정되어 있지 않습니다.     \r\r"
        u"인쇄할 라벨을 PDF 파일 하나로 저장하시겠습니까?     ";
    return m;
}

// The chooser reads pdfFolder() when it is called, so a folder set later still counts.
SystemLabelPrintDestination::SystemLabelPrintDestination()
    : hasDefaultPrinter([] { return !QPrinterInfo::defaultPrinter().isNull(); }),
      choosePdfFile([this](QWidget* parent) { return askForPdfFile(parent, pdfFolder()); }) {}

// Defined here because the header only declares the surface classes, and unique_ptr needs them
// complete to delete them.
SystemLabelPrintDestination::~SystemLabelPrintDestination() = default;

labels::PrintSurface* SystemLabelPrintDestination::open(QWidget* parent, Prompter& prompter) {
    // Ends a run still open, so one surface at most is held.
    close();
    savedFile_.clear();
    if (hasDefaultPrinter()) {
        printer_ = std::make_unique<labels::PrinterSurface>();
        return printer_.get();
    }
    if (prompter.ask(noPrinterQuestion()) != MessageAnswer::yes) return nullptr;
    const QString file = choosePdfFile(parent);
    if (file.isEmpty()) return nullptr;
    pdf_ = std::make_unique<labels::PdfDocumentSurface>(file);
    pdfFile_ = file;
    return pdf_.get();
}

void SystemLabelPrintDestination::close() {
    printer_.reset();
    if (!pdf_) return;
    // Taken out of the member first: if closing throws, the surface is still destroyed, a later
    // close() does not try again, and savedFile_ stays empty.
    const auto pdf = std::move(pdf_);
    pdf->close();
    savedFile_ = pdfFile_;
}

QString labelPdfFolder(const QString& workbook, const QString& templateFile) {
    const QString file = workbook.isEmpty() ? templateFile : workbook;
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

}  // namespace mailora::ui
