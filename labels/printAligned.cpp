/*
 * Trims the caller's text, measures it in the surface's current font, then sets the position and
 * prints.
 */
#include "labels/printAligned.h"

#include <cmath>

#include "store/textTrim.h"

namespace mailora::labels {

void printAligned(PrintSurface& surface, QString& text, int alignment, double width, double x,
                  double y) {
    text = trimBlanks(text);
    // Negative for text wider than the field: width 1000 less 1200.5 gives -201, so alignment 1
    // starts 201 twips left of x.
    const double room = std::floor(width - surface.textWidth(text));
    switch (alignment) {
        case 0:
            surface.setCurrentX(x);
            break;
        case 1:
            surface.setCurrentX(x + room);
            break;
        case 2:
            surface.setCurrentX(x + room / 2);
            break;
        default:
            break;
    }
    surface.setCurrentY(y);
    surface.print(text);
}

}  // namespace mailora::labels
