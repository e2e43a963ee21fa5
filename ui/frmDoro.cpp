/*
 * Shows how far a whole run has come and carries the user's retry and cancel back to it. startRun
 * resets the texts and the cancel flag, showRun moves the run's bar, and the wait callbacks paint
 * the state of the wait rule and lend the control that the buttons act on. That borrowed pointer
 * is dropped when a wait ends, so a cancel is also kept in a flag that lasts until the next run
 * starts. finishPass hides the window; closing it by hand asks for a cancel and leaves it open.
 */
#include "ui/frmDoro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "batch/runTexts.h"
#include "service/waitRule.h"

namespace mailora::ui {

frmDoro::frmDoro(const Settings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDoro"));
    setWindowTitle(settings.siteUrl);
    // Not modal: the main window's close box must still reach its question during a run (a window
    // blocked by a modal one gets no close). The main window starts nothing while a run is on.
    setWindowModality(Qt::NonModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    Label1 = new QLabel(QString::fromUtf16(WaitRule::openingText), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* track = new QFrame(this);
    // Two pixels wider and higher than the full bar, so that Label2, placed at 1,1 with a height
    // of 14, stays inside the frame's border.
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
    // Push buttons in a QDialog are auto-default; switched off here so that Enter pressed
    // elsewhere in the window neither retries nor cancels.
    cmdRetry->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    runText = new QLabel(this);
    runText->setObjectName(QStringLiteral("runText"));
    runBar = new QProgressBar(this);
    runBar->setObjectName(QStringLiteral("runBar"));
    runBar->setRange(0, 100);
    runBar->setValue(0);
    runBar->setFixedSize(220, 16);
    runBar->setTextVisible(true);
    auto* waitCaption = new QLabel(QStringLiteral("주소 서비스 응답 대기"), this);

    // The run's bar and the wait's bar side by side, each with its caption above it.
    auto* bars = new QGridLayout;
    bars->setHorizontalSpacing(12);
    bars->addWidget(runText, 0, 0);
    bars->addWidget(waitCaption, 0, 1);
    bars->addWidget(runBar, 1, 0);
    bars->addWidget(track, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(footer, 1);
    buttons->addWidget(cmdRetry);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(bars);
    layout->addLayout(buttons);
    // The window follows its layout's size hint, so a longer text resizes it and resizeEvent then
    // brings it back onto the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();

    connect(cmdRetry, &QPushButton::clicked, this, [this] {
        if (control_) control_->retry();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmDoro::cancelRun);
}

QPoint frmDoro::onScreen(const QRect& area, const QRect& frame) {
    // QRect::right() is the last pixel inside, hence the + 1. With an area from 0 to 1919 and a
    // frame 400 wide at 1700, the upper bound is 1520 and x becomes 1520. For a frame wider than
    // the area, max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, and the left edge wins.
    const int x = std::clamp(frame.left(), area.left(),
                             std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

void frmDoro::showOnScreen() {
    if (!isVisible()) {
        // Qualified because show(const WaitRule&) hides the inherited show() in this class.
        QDialog::show();
        raise();
    }
    placeOnScreen();
    // The window manager tells the frame's size a moment after the window shows.
    QTimer::singleShot(200, this, [this] {
        if (isVisible()) placeOnScreen();
    });
}

void frmDoro::placeOnScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen) return;
    const QRect frame = frameGeometry();
    const QPoint at = onScreen(screen->availableGeometry(), frame);
    if (at != frame.topLeft()) move(pos() + (at - frame.topLeft()));
}

void frmDoro::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) placeOnScreen();
}

// The flag is set even when no wait is on and control_ is null, so a cancel between two batches
// still reaches the run through runCancelRequested.
void frmDoro::cancelRun() {
    runCancel_ = true;
    if (control_) control_->cancel();
}

// Does not show the window itself; the first showRun with rows, or the first wait, does.
void frmDoro::startRun() {
    runCancel_ = false;
    runBar->setValue(0);
    runText->setText(QStringLiteral("우편번호 검색중..."));
    Label1->clear();
    Label2->setFixedWidth(0);
    cmdRetry->setEnabled(false);
    cmdCancel->setEnabled(true);
}

void frmDoro::showRun(const RunProgressState& state) {
    // Row 1 is not counted, so a last row below 2 means no rows and would divide by zero below.
    // With lastEndRow 201 and row 51, 50 of 200 rows are done and the bar shows 25.
    if (state.lastEndRow < 2) return;
    const int rows = state.lastEndRow - 1;
    const int done = std::clamp(state.row - 1, 0, rows);
    runBar->setValue(done * 100 / rows);
    QString text = QStringLiteral("%1차 검색  %2 / %3행")
                       .arg(state.pass)
                       .arg(QString::fromStdU16String(countText(done)),
                            QString::fromStdU16String(countText(rows)));
    if (state.batchesSent > 0)
        text += QStringLiteral(" · 주소 서비스 %1묶음").arg(state.batchesSent);
    runText->setText(text);
    if (!isVisible()) showOnScreen();
}

void frmDoro::show(const WaitRule& rule) {
    Label1->setText(rule.statusText());
    // A positive picture width takes precedence over the bar width, and the cap keeps the bar
    // within its track.
    const int width = rule.pictureWidth() > 0 ? rule.pictureWidth() : rule.barWidth();
    Label2->setFixedWidth(barPixels(std::min(width, static_cast<int>(WaitRule::fullBar))));
    cmdRetry->setEnabled(rule.awaitsDecision());
    if (rule.awaitsDecision()) cmdRetry->setFocus();
}

// The control is borrowed: it must stay alive until waitEnded or finishPass clears the pointer.
void frmDoro::waitStarted(const WaitRule& rule, ExchangeControl& control) {
    control_ = &control;
    show(rule);
    if (!isVisible()) showOnScreen();
}

void frmDoro::waitChanged(const WaitRule& rule, ExchangeControl& control) {
    control_ = &control;
    show(rule);
}

void frmDoro::waitEnded(const WaitRule& rule) {
    control_ = nullptr;
    show(rule);
    // Comes after show(), which enables retry again if the rule still awaits a decision.
    cmdRetry->setEnabled(false);
}

void frmDoro::finishPass() {
    control_ = nullptr;
    hide();
}

void frmDoro::closeEvent(QCloseEvent* event) {
    // The close box asks before it cancels the run; the window stays until the run has stopped,
    // when finishPass hides it.
    event->ignore();
    // Once a cancel is under way, further closes do not ask again.
    if (runCancel_) return;
    if (!askCancel_ || askCancel_()) cancelRun();
}

// QDialog routes Escape here. The base method is not called, since it would hide the window while
// the run is still stopping.
void frmDoro::reject() {
    cancelRun();
}

}  // namespace mailora::ui
