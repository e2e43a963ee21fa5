/*
 * Holds the editor's boxes in page coordinates and converts them to and from the label-relative
 * values of a record. load places the sticker first, then the field boxes from its corner, and
 * gives each box a handle. Mouse moves shift a box with its handle, or shift the handle alone and
 * derive the size from it. fieldLayouts and record subtract the origin again, and record also
 * strips commas so that its result splits into the right number of fields.
 */
#include "labels/labelLayoutModel.h"

#include <cmath>

#include "labels/labelFormat.h"
#include "labels/labelNumbers.h"

namespace mailora::labels {
namespace {

using recordField::layoutValue;

// A missing index reads as an empty text, which strictNumber refuses, so short records and
// unreadable numbers both end in the fallback.
float numberAt(const QStringList& fields, int index, float fallback) {
    const auto value = strictNumber(fields.value(index));
    return value ? *value : fallback;
}

// An alignment; a stored value outside int cannot be one, and the box keeps its own.
int alignmentAt(const QStringList& fields, int index, int fallback) {
    const float value = numberAt(fields, index, static_cast<float>(fallback));
    // The bound keeps the conversion inside int. The fraction is cut off, so 2.7 becomes 2,
    // whereas LabelFormat::read rounds it to 3.
    return std::fabs(value) < 2147483648.0f ? static_cast<int>(value) : fallback;
}

QString text(double value) {
    return shortestNumberText(static_cast<float>(value));
}

QString withoutCommas(QString value) {
    return value.remove(QLatin1Char(','));
}

}  // namespace

// The inverse of sizeToHandle: a box ending at (3000, 1500) gets its handle at (2940, 1440), and
// sizing to that handle gives the same corner back. The rectangle must be final before this runs.
void LabelLayoutModel::placeHandle(LayoutBox& box) {
    box.handle = box.rect.bottomRight() - QPointF(handleInset, handleInset);
}

void LabelLayoutModel::sizeToHandle(LayoutBox& box) {
    double width = box.handle.x() - box.rect.left() + handleInset;
    double height = box.handle.y() - box.rect.top() + handleInset;
    // Reached once the handle is more than 60 twips left of the box. Putting it on the edge agrees
    // with the new width, since 0 + handleInset is 60. Widths from 0 to 60 are left as dragged.
    if (width < 0) {
        width = smallestBox;
        box.handle.setX(box.rect.left());
    }
    if (height < 0) {
        height = smallestBox;
        box.handle.setY(box.rect.top());
    }
    box.rect.setSize(QSizeF(width, height));
}

void LabelLayoutModel::load(const QString& record, double topMarginMm, double leftMarginMm) {
    const QStringList fields = splitLabelFormat(record);
    sticker_.rect = QRectF(leftMarginMm * twipsPerMm, topMarginMm * twipsPerMm,
                           numberAt(fields, recordField::labelWidth, sticker_.rect.width()),
                           numberAt(fields, recordField::labelHeight, sticker_.rect.height()));
    placeHandle(sticker_);
    for (int k = 0; k < labelFieldCount; ++k) {
        FieldBox& box = fields_[k];
        // Measured from the sticker's new corner, which is added back below, so an unreadable x or
        // y leaves the box at its old place on the page rather than moving it with the sticker.
        const QRectF old = box.rect.translated(-sticker_.rect.topLeft());
        box.rect = QRectF(sticker_.rect.left() + numberAt(fields, layoutValue(k, 1), old.x()),
                          sticker_.rect.top() + numberAt(fields, layoutValue(k, 2), old.y()),
                          numberAt(fields, layoutValue(k, 3), old.width()),
                          numberAt(fields, layoutValue(k, 4), old.height()));
        box.alignment = alignmentAt(fields, layoutValue(k, 5), box.alignment);
        box.fontSize = numberAt(fields, layoutValue(k, 6), box.fontSize);
        const QString bold = fields.value(layoutValue(k, 7));
        // Only these exact spellings change the box; other text, even "true", leaves bold as it
        // was.
        if (bold == QLatin1String("True") || bold == QLatin1String("False"))
            box.bold = bold == QLatin1String("True");
        // An empty face name in the record is taken over; only a record too short to have the
        // field keeps the old one.
        if (fields.size() > layoutValue(k, 8)) box.fontName = fields.at(layoutValue(k, 8));
        placeHandle(box);
    }
}

void LabelLayoutModel::moveField(int k, double dx, double dy) {
    FieldBox& box = fields_[k];
    box.rect.translate(dx, dy);
    box.handle += QPointF(dx, dy);
}

void LabelLayoutModel::moveHandle(int k, double dx, double dy) {
    // A negative k selects the sticker. Resizing it leaves its top-left corner in place, so the
    // field boxes do not move.
    LayoutBox& box = k < 0 ? sticker_ : static_cast<LayoutBox&>(fields_[k]);
    box.handle += QPointF(dx, dy);
    sizeToHandle(box);
}

// x and y have different origins: x counts from the caller's leftX, y from the sticker. If leftX
// differs from the sticker's left edge, the x values differ from those record writes.
std::array<FieldLayout, labelFieldCount> LabelLayoutModel::fieldLayouts(double leftX) const {
    std::array<FieldLayout, labelFieldCount> layouts;
    for (int k = 0; k < labelFieldCount; ++k) {
        const FieldBox& box = fields_[k];
        layouts[k] = {static_cast<float>(box.rect.left() - leftX),
                      static_cast<float>(box.rect.top() - sticker_.rect.top()),
                      static_cast<float>(box.rect.width()),
                      static_cast<float>(box.rect.height()),
                      box.alignment,
                      box.fontSize,
                      box.bold,
                      box.fontName};
    }
    return layouts;
}

// The sticker contributes only its size. The margins come from the options, so they must be kept
// in step with the position given to load.
QString LabelLayoutModel::record(const RecordOptions& options) const {
    QStringList fields{withoutCommas(options.name), recordNumberText(options.topMargin),
                       recordNumberText(options.leftMargin), text(sticker_.rect.width()),
                       text(sticker_.rect.height())};
    for (const FieldBox& box : fields_) {
        fields << text(box.rect.left() - sticker_.rect.left())
               << text(box.rect.top() - sticker_.rect.top()) << text(box.rect.width())
               << text(box.rect.height()) << QString::number(box.alignment) << text(box.fontSize)
               << (box.bold ? QStringLiteral("True") : QStringLiteral("False"))
               << withoutCommas(box.fontName);
    }
    fields << QString::number(options.zipcodeDash) << text(options.zipcodeSpace)
           << withoutCommas(options.honorific) << QString::number(options.nameSpace);
    return joinLabelFormat(fields);
}

QString recordNumberText(const QString& typed) {
    // Typed forms survive: " 1.50 " becomes "1.50". "12mm" is no plain number and becomes "12",
    // and "abc" becomes "0".
    if (strictNumber(typed)) return typed.trimmed();
    return shortestNumberText(static_cast<float>(leadingValue(typed)));
}

}  // namespace mailora::labels
