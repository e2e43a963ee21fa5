#pragma once
// Where and in which font one label field is printed inside a label; distances in twips from the
// label's top-left corner, the font size in points.

#include <QString>

namespace mailora::labels {

struct FieldLayout {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;   // kept for the layout editor; printing does not use it
    int alignment = 0;  // 0 left, 1 right, 2 centre
    float fontSize = 0;
    bool bold = false;
    QString fontName;

    bool operator==(const FieldLayout&) const = default;
};

}  // namespace mailora::labels
