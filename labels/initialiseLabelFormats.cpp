/*
 * Builds the label format table in two layers: the built-in records go in first, then the records
 * kept in the registry replace them slot by slot. The filled first entry of builtInList marks a
 * state as done, so later calls leave the table, and what was edited in it, alone.
 */
#include "labels/initialiseLabelFormats.h"

#include <QtDebug>
#include <algorithm>

#include "labels/builtInLabelFormats.h"
#include "labels/labelTexts.h"
#include "store/registry.h"

namespace mailora::labels {
namespace {

constexpr qint16 wrappedLineGap = 10;
// The table has always been seeded from the built-in list's first seven slots; the list holds
// four formats, so slots 4 to 9 start empty either way.
constexpr int copiedSlots = 7;

// Reading a record does not judge its name, so the name is tested separately: a name giving 2×13
// is refused, as 26 labels exceed the 24 slots.
bool usableRecord(int slot, const QString& record) {
    const OrProblem<LabelFormat> format = LabelFormat::read(record);
    QString problem;
    if (!format)
        problem = QString::fromStdString(format.problem->text);
    else if (!validFormatName(format.value->name))
        problem = QStringLiteral("the name \"%1\" is not C×R with at most %2 labels")
                      .arg(format.value->name)
                      .arg(labelSlotCount);
    else
        return true;
    qWarning().noquote()
        << QStringLiteral("stored label format %1 is ignored: %2").arg(slot).arg(problem);
    return false;
}

void loadStoredRecords(LabelFormatTable& formats) {
    if (!regKeyExists(RegRoot::currentUser, labelRegistryKey)) {
        regCreateKey(RegRoot::currentUser, labelRegistryKey);
        return;
    }
    // The registry values are named by slot number. An empty value leaves the slot's built-in
    // record standing.
    for (int slot = 0; slot < formatSlotCount; ++slot) {
        const QString stored =
            regReadValue(RegRoot::currentUser, labelRegistryKey, QString::number(slot)).toText();
        if (!stored.isEmpty() && usableRecord(slot, stored)) formats.setRecord(slot, stored);
    }
}

}  // namespace

void initialiseLabelFormats(LabelEngineState& state) {
    if (state.builtInList[0].isEmpty()) {
        const auto& builtIn = builtInLabelFormats();
        std::copy(builtIn.begin(), builtIn.end(), state.builtInList.begin());
        for (int slot = 0; slot < copiedSlots; ++slot)
            state.formats.setRecord(slot, state.builtInList[slot]);
        // Must follow the copy above, which would otherwise overwrite the user's records.
        loadStoredRecords(state.formats);
    }
    state.lineGap = wrappedLineGap;
}

}  // namespace mailora::labels
