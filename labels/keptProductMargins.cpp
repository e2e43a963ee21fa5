/*
 * Reads and writes a product's top and left margins as number texts under that product's own
 * registry key, and builds its format record from them. The margins are used as a pair: unless
 * both read as numbers of zero or more, the product counts as having none. Reading lets a registry
 * Failure through, except when a format record is being built.
 */
#include "labels/keptProductMargins.h"

#include "base/failure.h"
#include "labels/labelNumbers.h"
#include "labels/labelTexts.h"
#include "store/registry.h"

namespace mailora::labels {
namespace {

const QString topValue = QStringLiteral("TopMargin");
const QString leftValue = QStringLiteral("LeftMargin");

QString productKey(const LabelProduct& product) {
    return labelRegistryKey + QStringLiteral("\\Products\\") + QString::fromUtf8(product.number);
}

std::optional<double> keptNumber(const QString& key, const QString& name) {
    const auto value = strictNumber(regReadValue(RegRoot::currentUser, key, name).toText());
    // Zero is a valid kept margin; negative numbers and text that is not a number are refused.
    if (!value || *value < 0) return std::nullopt;
    return *value;
}

}  // namespace

std::optional<ProductMargins> keptProductMargins(const LabelProduct& product) {
    const QString key = productKey(product);
    const auto top = keptNumber(key, topValue);
    const auto left = keptNumber(key, leftValue);
    if (!top || !left) return std::nullopt;
    return ProductMargins{*top, *left};
}

void keepProductMargins(const LabelProduct& product, const ProductMargins& margins) {
    const QString key = productKey(product);
    // Stored at float precision, which is also that of the margins in the engine state.
    regWriteText(RegRoot::currentUser, key, topValue,
                 shortestNumberText(static_cast<float>(margins.top)));
    regWriteText(RegRoot::currentUser, key, leftValue,
                 shortestNumberText(static_cast<float>(margins.left)));
}

QString productRecordWithKeptMargins(const LabelProduct& product) {
    std::optional<ProductMargins> kept;
    // A format record can be built without kept margins, so a Failure leaves kept empty and
    // productGeometry gets none to apply.
    try {
        kept = keptProductMargins(product);
    } catch (const Failure&) {
        // An unreadable store keeps the product's own margins.
    }
    return productFormatRecord(product, productGeometry(product, kept));
}

}  // namespace mailora::labels
