/*
 * Stores each text and rectangle with the job number and, for texts, the font and clip in force at
 * that moment.
 */
#include "labels/recordingSurface.h"

namespace mailora::labels {

double RecordingSurface::textWidth(const QString& text) const {
    double units = 0;  // in half font sizes
    // Counts UTF-16 units: at size 10, "A가" is 3 units, or 300 twips.
    for (const QChar c : text) units += c.unicode() <= 0x7F ? 1 : 2;
    return units * size_ * 10.0;
}

void RecordingSurface::print(const QString& text) {
    texts_.push_back({jobsEnded_, currentX(), currentY(), text, name_, size_, bold_, clip_});
}

void RecordingSurface::drawRectangle(double x0, double y0, double x1, double y1, QColor colour) {
    rectangles_.push_back({jobsEnded_, x0, y0, x1, y1, colour});
}

}  // namespace mailora::labels
