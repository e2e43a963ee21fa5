/*
 * Draws the page cell by cell from the editor's boxes, which first replace the field layout in the
 * engine state that is handed on to the field printing.
 */
#include "labels/labelPreview.h"

#include "labels/labelFieldPrinter.h"

namespace mailora::labels {

void renderPreview(PrintSurface& surface, LabelEngineState& state, const LabelLayoutModel& model) {
    const double leftX = state.LeftMargin * twipsPerMm;
    const double topY = state.TopMargin * twipsPerMm;
    const double width = model.sticker().rect.width();
    const double height = model.sticker().rect.height();
    state.fieldLayout = model.fieldLayouts(leftX);

    const LabelDrawRules rules{.wholePointShrink = false, .alignPostcodeCells = true};
    for (int r = 0; r < state.rows; ++r) {
        for (int c = 0; c < state.columns; ++c) {
            if (r == 0 && c == 0) continue;
            // Slots count from 1, across first, while labelCells counts from 0: with 2 columns, r
            // = 1 and c = 0 give slot 3, cell 2.
            const int slot = r * state.columns + c + 1;
            // This leaves only the current row; later rows start past the limit too and stop at
            // their first cell.
            if (slot > labelSlotCount) break;
            const double x0 = c * width + leftX;
            const double y0 = r * height + topY;
            surface.drawRectangle(x0, y0, x0 + width, y0 + height, Qt::black);
            printLabelFields(surface, state, state.labelCells[slot - 1],
                             QRectF(x0, y0, width, height), rules);
        }
    }
    surface.endDoc();
}

}  // namespace mailora::labels
