#pragma once
// The pages a print run covers, read from the range boxes as the print dialog has them, and the
// rules by which typing into those boxes switches the range option.

#include <QString>

namespace mailora::labels {

struct LabelPageRange {
    int first = 1;
    int last = 0;  // below first: nothing to print
    bool empty() const { return last < first; }
};

// A test print covers page 1 alone. Otherwise first is the leading number of firstText (below 1
// it is 1) and last the whole part of the leading number of lastText; both are cut off at a
// million pages.
LabelPageRange labelPageRange(bool testPrint, const QString& firstText, const QString& lastText);

// A first-page text other than "1" means the user chose a range.
bool firstPageChoosesRange(const QString& firstText);
// A last-page text that is not the page total, a text that is no number among them, means the
// user chose a range.
bool lastPageChoosesRange(const QString& lastText, int pageTotal);

}  // namespace mailora::labels
