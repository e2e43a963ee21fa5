#include "ui/frmTodayImport.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace mailora::ui {

frmTodayImport::frmTodayImport(TodayImport& import, QWidget* parent)
    : QDialog(parent), import_(import) {
    setObjectName(QStringLiteral("frmTodayImport"));
    setWindowTitle(QString::fromUtf16(todayImportTitle));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading = new QLabel(QStringLiteral("우편번호 자료를 가져오는 중입니다."), this);
    lblStatus = new QLabel(todayImportStatusText({}), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(340);
    // A file's rows have no known end, and a province's last step (the keys checked, the copy
    // verified) counts no rows: the bar only shows that the import is alive.
    barBusy = new QProgressBar(this);
    barBusy->setObjectName(QStringLiteral("barBusy"));
    barBusy->setRange(0, 0);
    barBusy->setTextVisible(false);
    barBusy->setFixedHeight(16);
    cmdCancel = new QPushButton(QStringLiteral("취소"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblStatus);
    layout->addWidget(barBusy);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCancel, &QPushButton::clicked, this, &frmTodayImport::cancelImport);
    connect(&import_, &TodayImport::progressed, this, &frmTodayImport::showStatus);
    connect(&import_, &TodayImport::finished, this, [this](const TodayImportResult& result) {
        result_ = result;
        ended_ = true;
        accept();
    });
}

TodayImportResult frmTodayImport::run(const QStringList& files) {
    ended_ = false;
    if (!import_.start(files)) return result_;
    exec();
    return result_;
}

void frmTodayImport::showStatus(const TodayImportStatus& status) {
    // Once cancelled, the window says so until the import has stopped.
    if (!cmdCancel->isEnabled()) return;
    lblStatus->setText(todayImportStatusText(status));
}

void frmTodayImport::cancelImport() {
    if (ended_) return;
    import_.cancel();
    cmdCancel->setEnabled(false);
    lblStatus->setText(QStringLiteral("취소하는 중입니다… 우편번호 자료는 그대로 둡니다."));
}

void frmTodayImport::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    event->ignore();
    cancelImport();
}

void frmTodayImport::reject() {
    if (ended_)
        QDialog::reject();
    else
        cancelImport();
}

}  // namespace mailora::ui
