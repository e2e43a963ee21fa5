#pragma once
// Prints the first address line of a label within its field's width: broken at spaces and line
// breaks, and inside words wider than the field at characters.

#include <QString>
#include <limits>

#include "labels/fieldLayout.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// The surface holds the field's font; lines are lineHeight + gap apart, starting at (px, py).
// An address that fits one line is moved down by (gap + lineHeight) / 2, halfway to the second
// line position. A line that would end below lastLineEnd is left out; the result says whether
// any text was.
bool wrapAddress(PrintSurface& surface, const QString& text, const FieldLayout& layout, double px,
                 double py, double lineHeight, double gap,
                 double lastLineEnd = std::numeric_limits<double>::infinity());

}  // namespace mailora::labels
