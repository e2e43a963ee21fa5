/*
 * Reads a record's text back into sheet geometry. A record carries one size per label, taken as
 * the pitch; the label's own size comes from the product table when the name is exactly a
 * product's.
 */
#include "labels/labelSheetGeometry.h"

#include <algorithm>

#include "labels/labelField.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"

namespace mailora::labels {

LabelSheetGeometry geometryOfRecord(const QString& record) {
    const LabelFormat format = LabelFormat::parse(record);
    LabelSheetGeometry g;
    g.columns = formatColumns(format.name);
    g.rows = formatRows(format.name);
    g.topMargin = format.topMargin;
    g.leftMargin = format.leftMargin;
    g.columnPitch = format.labelWidth;
    g.rowPitch = format.labelHeight;
    g.labelWidth = format.labelWidth;
    g.labelHeight = format.labelHeight;
    if (const LabelProduct* product = productOfFormatName(format.name)) {
        // The pitch stays the upper limit, as it may have been rounded below the label's size.
        g.labelWidth = std::min(g.columnPitch, product->width * twipsPerMm);
        g.labelHeight = std::min(g.rowPitch, product->height * twipsPerMm);
    }
    return g;
}

}  // namespace mailora::labels
