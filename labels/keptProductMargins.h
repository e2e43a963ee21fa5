#pragma once
// The margins a user found for a label sheet product by test prints, kept in the registry per
// product number under the label settings' key ("Products\LS-3108": "TopMargin", "LeftMargin").

#include <optional>

#include "labels/labelProducts.h"

namespace mailora::labels {

// None when the user has kept no margins for the product (or they cannot be read).
std::optional<ProductMargins> keptProductMargins(const LabelProduct& product);
// Failures of the registry store reach the caller.
void keepProductMargins(const LabelProduct& product, const ProductMargins& margins);

// The product's format record with the user's kept margins when there are any.
QString productRecordWithKeptMargins(const LabelProduct& product);

}  // namespace mailora::labels
