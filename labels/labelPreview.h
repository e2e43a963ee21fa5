#pragma once
// The layout editor's picture of the page: every label but the first (which the editor shows as
// live boxes), drawn from the editor's boxes by the print engine's own rules, with the editor's
// differences: every label is drawn even when its first address line is empty, rows are not
// limited by the page height, no page header, shrunk sizes are not rounded down and each postcode
// character is aligned in its field.

#include "labels/labelEngineState.h"
#include "labels/labelLayoutModel.h"
#include "labels/printSurface.h"

namespace mailora::labels {

// Takes the boxes into the engine's field layout, draws the labels of the state's columns and
// rows with the page texts of its slots, and ends the surface's job.
void renderPreview(PrintSurface& surface, LabelEngineState& state, const LabelLayoutModel& model);

}  // namespace mailora::labels
