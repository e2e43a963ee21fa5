#pragma once
// The address service's progress window: the status text, a bar that grows with every tick, retry
// and cancel, the site in the title. It drives the wait of each batch, and one window serves the
// consecutive batches of a run instead of one window per batch.

#include <QDialog>

#include "service/exchangeDriver.h"
#include "service/settings.h"

class QLabel;
class QFrame;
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

    // The bar's full width in pixels: the wait rule's twips at 15 twips a pixel.
    static int barPixels(int twips) { return twips / 15; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QLabel* Label1 = nullptr;  // status text
    QFrame* Label2 = nullptr;  // the bar
    QLabel* footer = nullptr;
    QPushButton* cmdRetry = nullptr;
    QPushButton* cmdCancel = nullptr;

    void show(const WaitRule& rule);

    ExchangeControl* control_ = nullptr;
};

}  // namespace mailora::ui
