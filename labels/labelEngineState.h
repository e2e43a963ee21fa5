#pragma once
// The settings and buffers of label printing that every print engine object, the print dialog
// and the layout editor share: the format table, the active format, the page options and the
// texts of the current page's labels.

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

#include "labels/fieldLayout.h"
#include "labels/labelField.h"
#include "labels/labelFormat.h"
#include "labels/labelFormatTable.h"

namespace mailora::labels {

using LabelTexts = std::array<QString, labelFieldCount>;

struct LabelEngineState {
    // The records the table started from; slot 0 filled means the table has been initialised.
    std::array<QString, formatSlotCount> builtInList;
    LabelFormatTable formats;

    // Index 0 holds slot 1, the top-left label of the page, counted across rows.
    std::array<LabelTexts, labelSlotCount> labelCells;
    float TopMargin = 0;   // millimetres; 0 = from the active record
    float LeftMargin = 0;  // millimetres; 0 = from the active record
    qint16 ZipcodeDash = 0;
    float ZipcodeSpace = 0;
    float NameSpace = 0;  // exactly 1 spaces the name's characters
    QString Hoching;
    QString PageCount;
    QString Paper;
    qint16 ActiveLabelFormat = 0;
    qint16 columns = 0;
    qint16 rows = 0;
    qint16 lineGap = 0;  // twips between wrapped address lines
    std::array<FieldLayout, labelFieldCount> fieldLayout;
    // Draw every label's own outline (its size, not its pitch) under its fields, on any paper.
    bool outlineLabels = false;
    // The labels of the last printed page that were cut to their cell, by slot (1..24).
    std::vector<int> cutSlots;
};

// The one state of this process.
LabelEngineState& processLabelEngineState();

// Makes a slot in use (or the product slot) active and takes its column and row counts.
void selectActiveSlot(LabelEngineState& state, int slot);

// Puts a product's format record into the product slot and makes it active.
void selectProductFormat(LabelEngineState& state, const QString& record);

// The record of the active slot, the product slot included.
const QString& activeRecord(const LabelEngineState& state);

// Makes the first slot whose record contains the text active and takes its column and row
// counts; when none does, the active slot stays and the counts become 0.
void selectActiveFormat(LabelEngineState& state, const QString& text);

}  // namespace mailora::labels
