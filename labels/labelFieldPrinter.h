#pragma once
// Prints the six fields of one label by the engine's field layout: the wrapped first address
// line, the postcode in character cells, and the other fields shrunk to fit their width.

#include <QRectF>

#include "labels/labelEngineState.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// The printed page and the layout editor's on-screen page differ in two details.
struct LabelDrawRules {
    bool wholePointShrink = true;     // a shrunk font size is rounded down to whole points
    bool alignPostcodeCells = false;  // each postcode character is placed with printAligned
};

// Prints the label whose cell is the rectangle, field by field in field order, and says whether
// it was cut. Nothing is drawn outside the cell: text that crosses its edge is cut there, and the
// lines of the first address line that would end below its field's height are left out.
bool printLabelFields(PrintSurface& surface, const LabelEngineState& state, const LabelTexts& texts,
                      const QRectF& cell, const LabelDrawRules& rules = {});

}  // namespace mailora::labels
