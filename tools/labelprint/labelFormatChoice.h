#pragma once
// Which label format mailora-labels prints by: a slot of the format table, a label sheet product
// by its number, or the first format whose name holds a text; and the list of them all.

#include <QString>
#include <QStringList>

#include "labels/labelEngineState.h"

namespace mailora::labelprint {

// Makes the chosen format active: a slot number (nothing: slot 0) chooses its slot; a product
// number ("LS-3108", "V3230", "폼텍3108") its product, or the stored format the user made of it;
// any other text the first record that contains it ("2×8"). Throws Failure for an unused slot, a
// number that names several products or one whose layout is not known, and a text no format
// holds.
void chooseLabelFormat(labels::LabelEngineState& state, const QString& format);

// One line per format in use (slot, name, grid, label size) and per product (number, list text,
// grid, margins), for --list-formats.
QStringList formatListLines(const labels::LabelEngineState& state);

}  // namespace mailora::labelprint
