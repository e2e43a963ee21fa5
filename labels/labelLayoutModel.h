#pragma once
// The layout editor's page in twips: the first label (the sticker) and its six field boxes,
// each with its resize handle, loaded from a format record, moved and resized by mouse deltas,
// and written back as a record.

#include <QRectF>
#include <QString>
#include <array>

#include "labels/fieldLayout.h"
#include "labels/labelField.h"

namespace mailora::labels {

// Handles are this many twips square, their top-left corner this far inside the box's corner.
inline constexpr double handleSize = 90;
inline constexpr double handleInset = 60;
// The width and height a box keeps when a resize would make them negative.
inline constexpr double smallestBox = 60;

// The editor's page surface, in twips.
inline constexpr double editorPageWidth = 11715;
inline constexpr double editorPageHeight = 16570;

struct LayoutBox {
    QRectF rect;     // on the page, twips
    QPointF handle;  // top-left corner of the resize handle
};

// A field box: its place and the font it is shown in. Italic, underline and strikeout are shown
// on the box only; the record has no place for them.
struct FieldBox : LayoutBox {
    int alignment = 0;
    float fontSize = 0;
    bool bold = false;
    QString fontName;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// The values of a record that the boxes do not hold.
struct RecordOptions {
    QString name;
    QString topMargin;   // as typed, millimetres
    QString leftMargin;  // as typed, millimetres
    int zipcodeDash = 0;
    float zipcodeSpace = 0;
    QString honorific;
    int nameSpace = 0;
};

class LabelLayoutModel {
  public:
    // Places the sticker at the margins (millimetres) with the record's label size and the field
    // boxes at the record's layouts. Fields that cannot be read are left as they were.
    void load(const QString& record, double topMarginMm, double leftMarginMm);

    const LayoutBox& sticker() const { return sticker_; }
    const FieldBox& field(int k) const { return fields_[k]; }
    FieldBox& field(int k) { return fields_[k]; }

    // Moves field box k and its handle by the delta.
    void moveField(int k, double dx, double dy);
    // Moves the handle of field box k (or the sticker's, k = -1) by the delta and sizes the box
    // to it; a negative width or height becomes 60 with the handle at the box's edge.
    void moveHandle(int k, double dx, double dy);

    // The field layouts the boxes stand for: x from leftX (the left margin in twips), y from the
    // sticker's top.
    std::array<FieldLayout, labelFieldCount> fieldLayouts(double leftX) const;

    // The record of the editor: the options, the sticker's size and the boxes relative to it.
    QString record(const RecordOptions& options) const;

  private:
    static void placeHandle(LayoutBox& box);
    static void sizeToHandle(LayoutBox& box);

    LayoutBox sticker_;
    std::array<FieldBox, labelFieldCount> fields_;
};

// A margin or spacing text as it goes into a record: as typed when it is a plain number,
// otherwise its leading number in shortest form, so the record stays readable.
QString recordNumberText(const QString& typed);

}  // namespace mailora::labels
