#pragma once
// The candidates window: one row of the list at a time, its address in an edit box and its
// candidates below, following every edit: the 5-digit codes of today's store for the road or
// town (when there is a store), then the 2015 book's. Enter or a double-click writes the chosen
// postcode into the row and moves to the next row the search left unresolved; Escape closes the
// window and hands the keyboard back to the spreadsheet.

#include <QWidget>
#include <vector>

#include "engine/candidateSearch.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"
#include "today/todayCandidates.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace mailora::ui {

class frmCandidates : public QWidget {
    Q_OBJECT

  public:
    // today: the store of today's postcodes, null when there is none; it outlives the window.
    frmCandidates(SheetHost& host, const SheetLayout& layout, const CandidateSearch& search,
                  today::TodayStore* today = nullptr, QWidget* parent = nullptr);

    // Shows a row: its address in the edit box, the row selected in the sheet.
    void showRow(int row);
    int row() const { return row_; }
    // The book's candidates now listed, best first, after today's.
    const std::vector<Candidate>& candidates() const { return candidates_; }
    // Today's candidates now listed, at the top of the list.
    const std::vector<today::TodayCandidate>& todayCandidates() const { return today_; }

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
    today::TodayStore* const store_;
    QLabel* const lblRow_;
    QLineEdit* const txtAddress_;
    QLabel* const lblDetail_;
    QTreeWidget* const lstCandidates_;
    QCheckBox* const chkFixAddress_;
    QLabel* const lblMessage_;
    int row_ = 0;
    Text detail_;
    std::vector<Candidate> candidates_;
    std::vector<today::TodayCandidate> today_;
};

}  // namespace mailora::ui
