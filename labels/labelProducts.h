#pragma once
// Label sheets by their makers' product numbers as label formats: how a product is named and
// found, where its grid stands on the page, and the format record it prints by, its fields
// placed by scaling those of the built-in format closest in label size.

#include <QString>
#include <optional>
#include <vector>

#include "labels/labelProductTable.h"
#include "labels/labelSheetGeometry.h"

namespace mailora::labels {

// A4, the paper of every product; millimetres.
inline constexpr double productPaperWidth = 210;
inline constexpr double productPaperHeight = 297;

// Whether the product can be printed on: a known grid of at most 24 labels.
bool printableProduct(const LabelProduct& product);

// "폼텍 LS-3108".
QString productTitle(const LabelProduct& product);
// "폼텍 LS-3108 · 14칸 · 99.1×38.1" (without the count when the grid is not known).
QString productListText(const LabelProduct& product);
// The name of its format record, "2×7 폼텍 LS-3108": the grid first, as every format name.
QString productFormatName(const LabelProduct& product);
// The product whose format a record of this name is, or none.
const LabelProduct* productOfFormatName(const QString& name);

// Products whose number is the one asked for: "3108", "LS-3108", "ls3108", "V3230", "폼텍3108",
// "애니라벨 V3230". A maker's name before the number keeps to that maker's products.
std::vector<const LabelProduct*> findLabelProducts(const QString& query);
// Products whose number contains the text asked for ("31", "V32"), those it names exactly first;
// every product for an empty text.
std::vector<const LabelProduct*> searchLabelProducts(const QString& query);

// Whether the sources state the product's margins and the pitch its grid needs; when they do
// not, its grid is centred on the page and the user is asked to check the margins.
bool productMarginsStated(const LabelProduct& product);

// Margins the user typed for a product, in millimetres.
struct ProductMargins {
    double top = 0;
    double left = 0;
};

// The product's grid on the page: the stated margins and pitch, or the grid centred on A4 with
// the labels touching where no pitch is stated; the user's own margins over both.
LabelSheetGeometry productGeometry(const LabelProduct& product,
                                   const std::optional<ProductMargins>& margins = {});

// The slot (0..3) of the built-in format whose label is closest in size to the product's.
int closestBuiltInFormat(const LabelProduct& product);

// The geometry a format record gives: its grid, margins and pitch; the label fills its pitch
// unless the record is a product's (by its name), whose labels have their own size.
LabelSheetGeometry geometryOfRecord(const QString& record);

// The format record of a printable product with the given geometry: its pitch as the label
// width and height, the fields and page options of the closest built-in format with every field
// box and font scaled to the product's label.
QString productFormatRecord(const LabelProduct& product, const LabelSheetGeometry& geometry);

}  // namespace mailora::labels
