#pragma once
// The progress window of 우편번호 DB 가져오기: the file being read with its province, the rows,
// files and provinces read, a busy bar, and 취소 (the close box and Escape cancel too). It stays
// until the import has ended, so a cancel ends with the old store in place.

#include <QDialog>

#include "app/todayImport.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace mailora::ui {

class frmTodayImport : public QDialog {
    Q_OBJECT

  public:
    explicit frmTodayImport(TodayImport& import, QWidget* parent = nullptr);

    // Starts the import of files and shows the window modally until it has ended.
    TodayImportResult run(const QStringList& files);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QLabel* lblStatus = nullptr;
    QProgressBar* barBusy = nullptr;
    QPushButton* cmdCancel = nullptr;

    void showStatus(const TodayImportStatus& status);
    void cancelImport();

    TodayImport& import_;
    TodayImportResult result_;
    bool ended_ = false;
};

}  // namespace mailora::ui
