#include "ui/labelPrintDestination.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>

#include "labels/pdfDocumentSurface.h"
#include "labels/printerSurface.h"

namespace mailora::ui {
namespace {

QString askForPdfFile(QWidget* parent) {
    QFileDialog chooser(parent, QStringLiteral("라벨을 PDF 파일로 저장"),
                        QDir::home().filePath(QStringLiteral("주소라벨.pdf")),
                        QStringLiteral("PDF 파일 (*.pdf)"));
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

SystemLabelPrintDestination::SystemLabelPrintDestination()
    : hasDefaultPrinter([] { return !QPrinterInfo::defaultPrinter().isNull(); }),
      choosePdfFile(askForPdfFile) {}

SystemLabelPrintDestination::~SystemLabelPrintDestination() = default;

labels::PrintSurface* SystemLabelPrintDestination::open(QWidget* parent, Prompter& prompter) {
    close();
    if (hasDefaultPrinter()) {
        printer_ = std::make_unique<labels::PrinterSurface>();
        return printer_.get();
    }
    if (prompter.ask(noPrinterQuestion()) != MessageAnswer::yes) return nullptr;
    const QString file = choosePdfFile(parent);
    if (file.isEmpty()) return nullptr;
    pdf_ = std::make_unique<labels::PdfDocumentSurface>(file);
    return pdf_.get();
}

void SystemLabelPrintDestination::close() {
    printer_.reset();
    if (!pdf_) return;
    const auto pdf = std::move(pdf_);
    pdf->close();
}

}  // namespace mailora::ui
