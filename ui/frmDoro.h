#pragma once
// The run's progress window: the run's bar (rows and batches of the pass) with the address
// service's wait bar beside it, the status text, retry and cancel, the site in the title. It
// drives the wait of each batch, one window serves the whole run, and its cancel stops the run.

#include <QDialog>
#include <functional>

#include "batch/runProgress.h"
#include "service/exchangeDriver.h"
#include "service/settings.h"

class QLabel;
class QFrame;
class QProgressBar;
class QPushButton;

namespace mailora::ui {

class frmDoro : public QDialog, public ExchangeDriver {
    Q_OBJECT

  public:
    explicit frmDoro(const Settings& settings, QWidget* parent = nullptr);

    void waitStarted(const WaitRule& rule, ExchangeControl& control) override;
    void waitChanged(const WaitRule& rule, ExchangeControl& control) override;
    void waitEnded(const WaitRule& rule) override;
    // The run has no more batches to send: the window goes.
    void finishPass();

    // A run starts: the window shows from its first row on, its cancel not yet pressed.
    void startRun();
    // The run's bar and text follow the rows handled.
    void showRun(const RunProgressState& state);
    // The user pressed cancel (or closed the window) since the run started.
    bool runCancelRequested() const { return runCancel_; }

    // Asked when the user closes the window during a run: true cancels the run. Without it the
    // close cancels at once.
    void askBeforeCancel(std::function<bool()> ask) { askCancel_ = std::move(ask); }
    // Where a window frame goes to be wholly within the screen's area, as near as it is.
    static QPoint onScreen(const QRect& area, const QRect& frame);

    // The bar's full width in pixels: the wait rule's twips at 15 twips a pixel.
    static int barPixels(int twips) { return twips / 15; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The window grows with its texts: it is kept on the screen as it does.
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

  private:
    QLabel* Label1 = nullptr;  // status text
    QFrame* Label2 = nullptr;  // the bar
    QLabel* footer = nullptr;
    QPushButton* cmdRetry = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* runText = nullptr;
    QProgressBar* runBar = nullptr;

    void show(const WaitRule& rule);
    void showOnScreen();
    void placeOnScreen();
    void cancelRun();

    ExchangeControl* control_ = nullptr;
    bool runCancel_ = false;
    std::function<bool()> askCancel_;
};

}  // namespace mailora::ui
