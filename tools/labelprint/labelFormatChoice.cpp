/*
 * Turns the text given for a label format into the active format of a LabelEngineState, and lists
 * the formats and products to choose from. A number within the slot range is a slot; a larger
 * number is tried as a product first, and other text as a product and then as part of a stored
 * format. Choosing changes the state passed in, while listing only reads it.
 */
#include "tools/labelprint/labelFormatChoice.h"

#include <QRegularExpression>

#include "base/failure.h"
#include "labels/keptProductMargins.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"
#include "labels/labelSheetGeometry.h"

namespace mailora::labelprint {
namespace {

using labels::LabelEngineState;
using labels::LabelProduct;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Two decimals are always written before trailing zeros are cut, so the point protects the whole
// part: 63.5 gives "63.50" and then "63.5", and 10 gives "10.00" and then "10".
QString mm(double value) {
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString gridText(int columns, int rows) {
    return QString::number(columns) + QChar(0x00D7) + QString::number(rows);
}

// The slot of a stored format made of the product in the layout editor, or -1.
int storedSlotOf(const LabelEngineState& state, const LabelProduct& product) {
    // Formats are matched by the exact name productFormatName gives, and the lowest matching slot
    // wins.
    const QString name = labels::productFormatName(product);
    for (int slot = 0; slot < labels::formatSlotCount; ++slot) {
        if (state.formats.inUse(slot) && labels::formatName(state.formats.record(slot)) == name)
            return slot;
    }
    return -1;
}

// Returns false only when no product matches, so the caller can try another reading of the text.
// An ambiguous or unprintable product throws before the state is changed.
bool chooseProduct(LabelEngineState& state, const QString& format) {
    const auto found = labels::findLabelProducts(format);
    if (found.empty()) return false;
    if (found.size() > 1) {
        QStringList names;
        for (const LabelProduct* product : found) names << labels::productTitle(*product);
        throw Failure(failure::usageError, "\"" + utf8(format) + "\" names several products: " +
                                               utf8(names.join(QStringLiteral(", "))) +
                                               "; give the whole number");
    }
    const LabelProduct& product = *found.front();
    if (!labels::printableProduct(product)) {
        throw Failure(failure::usageError,
                      utf8(labels::productTitle(product)) +
                          ": no source states how its labels stand on the sheet, so it cannot "
                          "be printed on");
    }
    // A stored format made of the product comes before the product's own record, so the user's
    // changes to it are used.
    const int stored = storedSlotOf(state, product);
    if (stored >= 0) {
        labels::selectActiveSlot(state, stored);
    } else {
        labels::selectProductFormat(state, labels::productRecordWithKeptMargins(product));
    }
    return true;
}

}  // namespace

void chooseLabelFormat(LabelEngineState& state, const QString& format) {
    bool isNumber = format.isEmpty();
    // Empty text skips toInt and stays slot 0. "3" is always a slot, even an unused one; "3108"
    // lies beyond the slots, so chooseProduct runs within the condition below and has already
    // chosen the format when it returns true.
    const int slot = isNumber ? 0 : format.toInt(&isNumber);
    // Product numbers are numbers too ("3108"): a number beyond the slots may name a product.
    const bool isSlot =
        isNumber && (slot < labels::formatSlotCount || !chooseProduct(state, format));
    if (isSlot) {
        if (slot < 0 || slot >= labels::formatSlotCount || !state.formats.inUse(slot))
            throw Failure(failure::limitExceeded, "no label format in slot " + utf8(format));
        labels::selectActiveSlot(state, slot);
        return;
    }
    // A number that gets here was already chosen as a product above; only other text still needs
    // the product lookup.
    if (isNumber || chooseProduct(state, format)) return;
    labels::selectActiveFormat(state, format);
    // An empty grid after the text search is taken to mean that no format matched.
    if (state.columns * state.rows == 0) {
        throw Failure(failure::usageError,
                      "no label format matches \"" + utf8(format) +
                          "\" and no label sheet has that product number (--list-formats lists "
                          "them)");
    }
}

QStringList formatListLines(const LabelEngineState& state) {
    QStringList lines;
    for (int slot = 0; slot < labels::formatSlotCount; ++slot) {
        if (!state.formats.inUse(slot)) continue;
        const QString& record = state.formats.record(slot);
        QString line = QString::number(slot) + QStringLiteral("  ") + labels::formatName(record);
        try {
            // A record that cannot be read throws Failure; catching it per slot keeps the rest of
            // the list.
            const labels::LabelSheetGeometry g = labels::geometryOfRecord(record);
            line += QStringLiteral("  %1  %2×%3 mm")
                        .arg(gridText(g.columns, g.rows), mm(g.labelWidth / labels::twipsPerMm),
                             mm(g.labelHeight / labels::twipsPerMm));
        } catch (const Failure&) {
            line += QStringLiteral("  (the record cannot be read)");
        }
        lines << line;
    }
    for (const LabelProduct& product : labels::labelProductTable()) {
        QString line = QString::fromUtf8(product.number) + QStringLiteral("  ") +
                       labels::productListText(product);
        // This check comes before productGeometry, so a product whose layout is unknown is listed
        // without grid or margins.
        if (!labels::printableProduct(product)) {
            lines << line + QStringLiteral("  layout not known: cannot be printed on");
            continue;
        }
        const labels::LabelSheetGeometry g = labels::productGeometry(product);
        line +=
            QStringLiteral("  %1  margins %2/%3 mm")
                .arg(gridText(product.columns, product.rows), mm(g.topMargin), mm(g.leftMargin));
        if (!labels::productMarginsStated(product))
            line += QStringLiteral(" centred: 여백 확인 필요");
        lines << line;
    }
    return lines;
}

}  // namespace mailora::labelprint
