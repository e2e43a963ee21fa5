#pragma once
// Places one text within a field's width, left, right or centred, and prints it: the placement
// of every label text except the postcode and the page header.

#include <QString>

#include "labels/printSurface.h"

namespace mailora::labels {

// The text loses its leading and trailing blanks (the caller's text too). Alignment 0 prints at
// x, 1 at x + Int(width − text width), 2 at x + Int(width − text width) / 2; any other value
// keeps the surface's current x.
void printAligned(PrintSurface& surface, QString& text, int alignment, double width, double x,
                  double y);

}  // namespace mailora::labels
