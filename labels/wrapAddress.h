#pragma once
// Prints an address field of a label (the address or its detail) within the field's width: broken
// at spaces and line breaks, and inside words wider than the field at characters.

#include <QString>
#include <limits>

#include "labels/fieldLayout.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// Where a text that fits one line stands: halfway to the second line position (the address,
// whose box is laid out for two lines), or on the first (the detail, laid out for one).
enum class OneLinePlace { halfwayDown, top };

// The surface holds the field's font; lines are lineHeight + gap apart, starting at (px, py).
// An address that fits one line is moved down by (gap + lineHeight) / 2, halfway to the second
// line position, unless placed at the top. A line that would end below lastLineEnd is left out;
// the result says whether any text was.
bool wrapAddress(PrintSurface& surface, const QString& text, const FieldLayout& layout, double px,
                 double py, double lineHeight, double gap,
                 double lastLineEnd = std::numeric_limits<double>::infinity(),
                 OneLinePlace oneLine = OneLinePlace::halfwayDown);

// An address that does not fit its box at the field's size is printed smaller, down to this size
// (or the field's own when that is smaller); only then are its last lines left out.
inline constexpr float smallestAddressSize = 7;
// Added to the height of "H" to give the height of one printed line.
inline constexpr double addressLineAllowance = 3;

// Whether every line of the wrapped address ends within the field's height at that size.
bool addressFitsAt(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                   float points, double gap);

// The largest size, from the field's own down in quarter points to the smallest, at which every
// line of the wrapped address ends within the field's height; the smallest when none does. The
// surface holds the field's face and boldness; its size is changed.
float fittingAddressSize(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                         double gap);

// Prints the address at (px, py) within the field's box at its fitting size, and says whether
// lines were left out even at the smallest size.
bool printFittedAddress(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                        double px, double py, double gap,
                        OneLinePlace oneLine = OneLinePlace::halfwayDown);

// Whether lines of the address are left out even at its fitting size. The surface holds the
// field's face and boldness; its size is changed.
bool addressCut(PrintSurface& surface, const QString& text, const FieldLayout& layout, double gap);

}  // namespace mailora::labels
