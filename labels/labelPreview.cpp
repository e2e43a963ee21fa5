/*
 * Draws the editor's page by walking the grid of the engine state, outlining each label and
 * handing its texts to the field printer.
 */
#include "labels/labelPreview.h"

#include "labels/labelFieldPrinter.h"

namespace mailora::labels {

void renderPreview(PrintSurface& surface, LabelEngineState& state, const LabelLayoutModel& model) {
    const double leftX = state.LeftMargin * twipsPerMm;
    const double topY = state.TopMargin * twipsPerMm;
    const double width = model.sticker().rect.width();
    const double height = model.sticker().rect.height();
    // Must come before the loop, because the field printer is given the state and not the model;
    // the state keeps this layout afterwards.
    state.fieldLayout = model.fieldLayouts(leftX);

    for (int r = 0; r < state.rows; ++r) {
        for (int c = 0; c < state.columns; ++c) {
            const int slot = r * state.columns + c + 1;
            // Slots count from 1 and index labelCells one lower, so this bound also keeps the
            // array access in range.
            if (slot > labelSlotCount) break;
            const double x0 = c * width + leftX;
            const double y0 = r * height + topY;
            surface.drawRectangle(x0, y0, x0 + width, y0 + height, Qt::black);
            const LabelTexts& texts = state.labelCells[slot - 1];
            // As on paper: a label without an address gets nothing.
            if (texts[LabelField::Addr1].isEmpty()) continue;
            printLabelFields(surface, state, texts, QRectF(x0, y0, width, height));
        }
    }
    surface.endDoc();
}

}  // namespace mailora::labels
