#pragma once
// The test page of a label sheet: every label's outline and its number, and the sheet's name and
// margins in the first label, printed on plain paper to hold against a sheet before printing
// the list.

#include <QString>

#include "labels/labelSheetGeometry.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// One print job of one page; failures of the surface reach the caller.
void printLabelOutlinePage(PrintSurface& surface, const LabelSheetGeometry& sheet,
                           const QString& title);

}  // namespace mailora::labels
