/*
 * Forwards drawing to the page surface but measures each text first, to choose between printing it
 * plainly, clipping it to the cell or dropping it.
 */
#include "labels/labelCellSurface.h"

namespace mailora::labels {

LabelCellSurface::LabelCellSurface(PrintSurface& page, const QRectF& cell)
    : page_(page), cell_(cell.normalized()) {
    setCurrentX(page.currentX());
    setCurrentY(page.currentY());
}

void LabelCellSurface::print(const QString& text) {
    // This surface and the page each keep their own print position, so it is copied over before
    // the page prints.
    page_.setCurrentX(currentX());
    page_.setCurrentY(currentY());
    const QRectF box(currentX(), currentY(), textWidth(text), textHeight(text));
    // An empty text has nothing to cut, so it goes straight through and does not mark the label.
    if (text.isEmpty() || cell_.contains(box)) {
        page_.print(text);
        return;
    }
    cut_ = true;
    if (!cell_.intersects(box)) return;
    page_.clipTo(cell_);
    page_.print(text);
    page_.unclip();
}

void LabelCellSurface::drawRectangle(double x0, double y0, double x1, double y1, QColor colour) {
    page_.drawRectangle(x0, y0, x1, y1, colour);
}

}  // namespace mailora::labels
