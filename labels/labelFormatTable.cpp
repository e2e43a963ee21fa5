/*
 * Keeps the slot records as plain text and answers queries by scanning them, without parsing a
 * record into values. Numbered access goes through checkSlot, which throws before the array is
 * touched; formatRecord alone also accepts productSlot, which equals the array size and so must be
 * caught before that check.
 */
#include "labels/labelFormatTable.h"

#include "labels/labelFormat.h"

#include "base/failure.h"

namespace mailora::labels {
namespace {

void checkSlot(int slot) {
    if (slot < 0 || slot >= formatSlotCount) {
        throw Failure(failure::limitExceeded,
                      "Subscript out of range: label format slot " + std::to_string(slot));
    }
}

}  // namespace

const QString& LabelFormatTable::record(int slot) const {
    checkSlot(slot);
    return records_[slot];
}

const QString& LabelFormatTable::formatRecord(int slot) const {
    return slot == productSlot ? product_ : record(slot);
}

void LabelFormatTable::setRecord(int slot, const QString& record) {
    checkSlot(slot);
    records_[slot] = record;
}

// A comma is the only test, so a text without one counts as free even when it is not empty.
bool LabelFormatTable::inUse(int slot) const {
    return record(slot).contains(QLatin1Char(','));
}

// An index in this list equals the slot number only while the used slots have no gap.
QStringList LabelFormatTable::namesInUse() const {
    QStringList names;
    for (int slot = 0; slot < formatSlotCount; ++slot) {
        if (inUse(slot)) names << formatName(records_[slot]);
    }
    return names;
}

// Matches anywhere in the record, not just in the name, and the lowest slot wins.
int LabelFormatTable::findSlot(const QString& text) const {
    for (int slot = 0; slot < formatSlotCount; ++slot) {
        // An empty record contains nothing, not even an empty text.
        if (!records_[slot].isEmpty() && records_[slot].contains(text)) return slot;
    }
    return -1;
}

}  // namespace mailora::labels
