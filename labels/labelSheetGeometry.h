#pragma once
// Where the labels of a sheet stand on the page: the grid, the first label's corner, the pitch
// from one label to the next and the size of a label itself, which is smaller than the pitch on
// sheets with gaps between their labels.

namespace mailora::labels {

struct LabelSheetGeometry {
    int columns = 0;
    int rows = 0;
    double topMargin = 0;    // millimetres, from the top of the page
    double leftMargin = 0;   // millimetres
    double columnPitch = 0;  // twips
    double rowPitch = 0;     // twips
    double labelWidth = 0;   // twips
    double labelHeight = 0;  // twips
};

}  // namespace mailora::labels
