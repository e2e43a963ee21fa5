#pragma once
// A list kept as it came (an upload form): the run writes its postcodes only, and every row's
// status and notes go to a sheet of their own, "검색결과": row, name, address, status, note, one
// line per data row, replaced by each run. KeptFormHost stands between the run and the host for
// that: it passes postcodes and reads on and keeps the marks, the status texts and the notes
// aside, answering the run's reads of them from what it kept.

#include <map>
#include <vector>

#include "sheet/forwardingHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

inline constexpr char16_t searchResultSheetName[] = u"검색결과";

// The results sheet's headings: row, name, address, status, note.
std::vector<Text> searchResultHeadings();

class KeptFormHost : public ForwardingHost {
  public:
    // The layout is the list's; its status column is where the run writes statuses, which are
    // kept aside whether or not the list has such a column.
    KeptFormHost(SheetHost& host, const SheetLayout& layout);

    // Replaces the results sheet with one line per data row up to lastEndRow: a row the run took
    // up with what it wrote, any other with the line the sheet had for it before the run (read
    // by readEarlierResults). The list's sheet stays bound.
    void writeResults(int lastEndRow);
    // Reads the lines of the results sheet as the last run left it, so that rows this run does
    // not take up keep theirs. The list's sheet stays bound.
    void readEarlierResults();

    Text value(Cell cell) override;
    void setValue(Cell cell, const Text& text) override;
    void clearContents(Cell cell) override;
    int colorIndex(Cell cell) override;
    void setColorIndex(Cell cell, int index) override;
    Text comment(Cell cell) override;
    void setComment(Cell cell, const Text& text) override;
    // A column's notes go cell by cell, through the two above, so that the run's notes are kept
    // aside too.
    std::vector<Text> comments(ColumnCode column, int firstRow, int lastRow) override {
        return SheetHost::comments(column, firstRow, lastRow);
    }
    void setComments(ColumnCode column, const std::map<int, Text>& notes) override {
        SheetHost::setComments(column, notes);
    }

  private:
    // What the run wrote for a row, kept aside.
    struct RowMarks {
        Text status;
        int colorIndex = 256;
        std::map<ColumnCode, Text> notes;  // by column
    };
    // A row's status and note as the results sheet shows them.
    struct Earlier {
        Text status;
        Text note;
    };

    bool keptAside(Cell cell) const;
    RowMarks& marks(int row) { return rows_[row]; }

    const SheetLayout layout_;
    std::map<int, RowMarks> rows_;
    std::map<int, Earlier> earlier_;
};

}  // namespace mailora
