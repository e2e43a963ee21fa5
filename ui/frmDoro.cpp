#include "ui/frmDoro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "service/waitRule.h"

namespace mailora::ui {

frmDoro::frmDoro(const Settings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDoro"));
    setWindowTitle(settings.siteUrl);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = new QLabel(QString::fromUtf16(WaitRule::openingText), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* track = new QFrame(this);
    track->setFixedSize(barPixels(WaitRule::fullBar) + 2, 16);
    track->setFrameShape(QFrame::Box);
    Label2 = new QFrame(track);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(1, 1, 0, 14);
    Label2->setAutoFillBackground(true);
    QPalette bar = Label2->palette();
    bar.setColor(QPalette::Window, QColor(0x2f, 0x6f, 0xc8));
    Label2->setPalette(bar);
    footer = new QLabel(QStringLiteral("도로명주소는 ") + settings.siteShortAddress +
                            QStringLiteral(" 주소 서비스에서 찾습니다."),
                        this);
    footer->setObjectName(QStringLiteral("footer"));
    cmdRetry = new QPushButton(QStringLiteral("다시검색"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdCancel = new QPushButton(QStringLiteral("취  소"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdRetry->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(footer, 1);
    buttons->addWidget(cmdRetry);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(track);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();

    connect(cmdRetry, &QPushButton::clicked, this, [this] {
        if (control_) control_->retry();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (control_) control_->cancel();
    });
}

void frmDoro::show(const WaitRule& rule) {
    Label1->setText(rule.statusText());
    const int width = rule.pictureWidth() > 0 ? rule.pictureWidth() : rule.barWidth();
    Label2->setFixedWidth(barPixels(std::min(width, static_cast<int>(WaitRule::fullBar))));
    cmdRetry->setEnabled(rule.awaitsDecision());
    if (rule.awaitsDecision()) cmdRetry->setFocus();
}

void frmDoro::waitStarted(const WaitRule& rule, ExchangeControl& control) {
    control_ = &control;
    show(rule);
    if (!isVisible()) {
        QDialog::show();
        raise();
    }
}

void frmDoro::waitChanged(const WaitRule& rule, ExchangeControl& control) {
    control_ = &control;
    show(rule);
}

void frmDoro::waitEnded(const WaitRule& rule) {
    control_ = nullptr;
    show(rule);
    cmdRetry->setEnabled(false);
}

void frmDoro::finishPass() {
    control_ = nullptr;
    hide();
}

void frmDoro::closeEvent(QCloseEvent* event) {
    // Closing the window is cancelling the wait; between batches it is only hidden.
    if (control_) control_->cancel();
    event->accept();
}

void frmDoro::reject() {
    if (control_) control_->cancel();
}

}  // namespace mailora::ui
