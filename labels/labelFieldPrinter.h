#pragma once
// Prints the six fields of one label by the engine's field layout: the wrapped first address
// line, the postcode in character cells, and the other fields shrunk to fit their width.

#include "labels/labelEngineState.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// The printed page and the layout editor's on-screen page differ in two details.
struct LabelDrawRules {
    bool wholePointShrink = true;     // a shrunk font size is rounded down to whole points
    bool alignPostcodeCells = false;  // each postcode character is placed with printAligned
};

// Prints the label whose top-left corner is at (x0, y0), field by field in field order.
void printLabelFields(PrintSurface& surface, const LabelEngineState& state, const LabelTexts& texts,
                      double x0, double y0, const LabelDrawRules& rules = {});

}  // namespace mailora::labels
