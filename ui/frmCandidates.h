#pragma once
// The candidates window: one row of the list at a time, its address in an edit box and the book's
// candidates for it below, following every edit. Enter or a double-click writes the chosen
// postcode into the row and moves to the next row the search left unresolved; Escape closes the
// window and hands the keyboard back to the spreadsheet.

#include <QWidget>
#include <vector>

#include "engine/candidateSearch.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace mailora::ui {

class frmCandidates : public QWidget {
    Q_OBJECT

  public:
    frmCandidates(SheetHost& host, const SheetLayout& layout, const CandidateSearch& search,
                  QWidget* parent = nullptr);

    // Shows a row: its address in the edit box, the row selected in the sheet.
    void showRow(int row);
    int row() const { return row_; }
    // The candidates now listed, best first.
    const std::vector<Candidate>& candidates() const { return candidates_; }

    static constexpr int shownCandidates = 20;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh();
    void choose();
    void moveInList(int steps);

    SheetHost& host_;
    const SheetLayout& layout_;
    const CandidateSearch& search_;
    QLabel* const lblRow_;
    QLineEdit* const txtAddress_;
    QLabel* const lblDetail_;
    QTreeWidget* const lstCandidates_;
    QCheckBox* const chkFixAddress_;
    QLabel* const lblMessage_;
    int row_ = 0;
    Text detail_;
    std::vector<Candidate> candidates_;
};

}  // namespace mailora::ui
