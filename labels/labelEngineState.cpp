/*
 * Switches the active label format in the shared state and derives the grid counts from its
 * record. The counts are taken when a slot is selected, so a record replaced in the active slot
 * needs selecting again before its counts apply.
 */
#include "labels/labelEngineState.h"

namespace mailora::labels {

LabelEngineState& processLabelEngineState() {
    static LabelEngineState state;
    return state;
}

void selectActiveFormat(LabelEngineState& state, const QString& text) {
    // Cleared before the search, so zero counts tell the caller that no format matched.
    state.columns = 0;
    state.rows = 0;
    const int slot = state.formats.findSlot(text);
    if (slot >= 0) selectActiveSlot(state, slot);
}

void selectActiveSlot(LabelEngineState& state, int slot) {
    const QString& record = state.formats.formatRecord(slot);
    state.ActiveLabelFormat = static_cast<qint16>(slot);
    state.columns = static_cast<qint16>(formatColumns(record));
    state.rows = static_cast<qint16>(formatRows(record));
}

void selectProductFormat(LabelEngineState& state, const QString& record) {
    // Must come first: selectActiveSlot takes the counts from whatever record the slot holds at
    // that moment.
    state.formats.setProductRecord(record);
    selectActiveSlot(state, productSlot);
}

const QString& activeRecord(const LabelEngineState& state) {
    return state.formats.formatRecord(state.ActiveLabelFormat);
}

}  // namespace mailora::labels
