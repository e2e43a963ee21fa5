#pragma once
// Prints the six fields of one label by the engine's field layout: the wrapped address and its
// detail, each fitted to its box, the postcode in character cells, and the other fields shrunk to
// fit their width.

#include <QRectF>

#include "labels/labelEngineState.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// Prints the label whose cell is the rectangle, field by field in field order, and says whether
// it was cut. Nothing is drawn outside the cell: text that crosses its edge is cut there. The
// address and its detail are made smaller, down to a floor, until their lines end within their
// field's height; lines that still do not are left out. The printed page and the layout editor's
// picture of it are both drawn by this.
bool printLabelFields(PrintSurface& surface, const LabelEngineState& state, const LabelTexts& texts,
                      const QRectF& cell);

}  // namespace mailora::labels
