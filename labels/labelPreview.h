#pragma once
// The layout editor's picture of the page: every label, the first under the editor's live boxes
// too, drawn from the editor's boxes by the print engine's own field printer, so the picture is
// the print: the same postcode dash, honorific, shrinking and fitting of the address. Only the
// frame differs: every label's outline is drawn, rows are not limited by the page height and no
// page header is drawn.

#include "labels/labelEngineState.h"
#include "labels/labelLayoutModel.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// Takes the boxes into the engine's field layout, draws the labels of the state's columns and
// rows with the page texts of its slots, and ends the surface's job.
void renderPreview(PrintSurface& surface, LabelEngineState& state, const LabelLayoutModel& model);

}  // namespace mailora::labels
