/*
 * Collects the texts and page options of a sheet of labels in a LabelEngineState, then prints that
 * sheet as one job on a PrintSurface. The setters only store values; drawing starts when
 * ExcutePrint reads the active format record and walks its grid row by row. Texts and options
 * therefore have to be set before ExcutePrint, and they stay in the state afterwards. Engines
 * built on the same state see each other's settings.
 */
#include "labels/qcPrinter.h"

#include <cmath>

#include "base/failure.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/labelFieldPrinter.h"
#include "labels/labelNumbers.h"
#include "labels/labelProducts.h"
#include "labels/labelTexts.h"
#include "store/textTrim.h"

namespace mailora::labels {
namespace {

constexpr float pageHeaderSize = 10;
// Rows must end above this many twips from the bottom of the page.
constexpr double bottomAllowance = 10;
const QColor outlineColour(Qt::black);
// A label's own outline: light enough not to be taken for the plain-paper cutting line.
const QColor labelOutlineColour(150, 150, 150);
// Slots count from 1 while labelCells counts from 0, so this has to pass before a slot is used as
// an index.
void checkLabelSlot(int slot) {
    if (slot < 1 || slot > labelSlotCount) {
        throw Failure(failure::limitExceeded,
                      "Subscript out of range: label slot " + std::to_string(slot));
    }
}

}  // namespace

qcPrinter::qcPrinter(PrintSurface& surface) : qcPrinter(processLabelEngineState(), surface) {}

// Both references are kept, not copied, so the state and the surface must outlive the engine.
qcPrinter::qcPrinter(LabelEngineState& state, PrintSurface& surface)
    : state_(state), surface_(surface) {
    initialiseLabelFormats(state_);
}

void qcPrinter::TopMargin(const QString& text) {
    // In millimetres; a value of 0 makes ExcutePrint take the active format's margin instead.
    state_.TopMargin = static_cast<float>(leadingValue(text));
}

void qcPrinter::LeftMargin(const QString& text) {
    state_.LeftMargin = static_cast<float>(leadingValue(text));
}

void qcPrinter::setCell(int slot, int field, const QString& text) {
    checkLabelSlot(slot);
    state_.labelCells[slot - 1][field] = cappedLabelText(text);
}

void qcPrinter::Addr1(int slot, const QString& text) {
    setCell(slot, LabelField::Addr1, text);
}

void qcPrinter::Addr2(int slot, const QString& text) {
    setCell(slot, LabelField::Addr2, text);
}

void qcPrinter::Name(int slot, const QString& text) {
    setCell(slot, LabelField::Name, text);
}

void qcPrinter::Honor(int slot, const QString& text) {
    setCell(slot, LabelField::Honor, text);
}

void qcPrinter::Hoching(const QString& text) {
    state_.Hoching = text;
}

void qcPrinter::Zipcode(int slot, const QString& text) {
    QString postcode = cappedLabelText(text);
    // The hyphen goes when the text is stored, so ZipcodeDash(1) must come before this call:
    // "123-456" is then kept as "123456".
    if (state_.ZipcodeDash == 1) postcode.remove(QLatin1Char('-'));
    setCell(slot, LabelField::Zipcode, postcode);
}

void qcPrinter::ZipcodeDash(qint16 value) {
    state_.ZipcodeDash = value;
}

void qcPrinter::ZipcodeSpace(float value) {
    state_.ZipcodeSpace = value;
}

void qcPrinter::NameSpace(qint16 value) {
    state_.NameSpace = value;
}

void qcPrinter::Memo(int slot, const QString& text) {
    setCell(slot, LabelField::Memo, text);
}

void qcPrinter::PageCount(const QString& text) {
    // A text that is empty after trimming prints no page header.
    state_.PageCount = trimBlanks(text);
}

qint16 qcPrinter::ActiveLabelFormat() const {
    return state_.ActiveLabelFormat;
}

QString qcPrinter::LabelFormat(int slot) const {
    return state_.formats.record(slot);
}

void qcPrinter::Paper(const QString& text) {
    state_.Paper = text;
}

void qcPrinter::PaperType(const QString& text) {
    selectActiveFormat(state_, text);
}

void qcPrinter::printPageHeader() {
    // Measured in the surface's font as it stands; only the size changes for printing.
    const double width = surface_.textWidth(state_.PageCount);
    surface_.setCurrentX((surface_.pageWidth() - width) / 2);
    surface_.setCurrentY(0);
    surface_.setFontSize(pageHeaderSize);
    surface_.print(state_.PageCount);
}

void qcPrinter::ExcutePrint() {
    const labels::LabelFormat format = labels::LabelFormat::parse(activeRecord(state_));
    // Checked before anything is drawn; it keeps the highest slot number, columns × rows, inside
    // labelCells.
    if (state_.columns * state_.rows > labelSlotCount) {
        throw Failure(failure::limitExceeded,
                      "Subscript out of range: " + std::to_string(state_.columns * state_.rows) +
                          " labels on one page");
    }
    // The format's margin is written into the state, so a later page on the same state finds it
    // non-zero and keeps it until it is set to 0 again.
    if (state_.TopMargin == 0) state_.TopMargin = format.topMargin;
    if (state_.LeftMargin == 0) state_.LeftMargin = format.leftMargin;
    const double leftX = state_.LeftMargin * twipsPerMm;
    const double topY = state_.TopMargin * twipsPerMm;
    state_.fieldLayout = format.fields;

    if (!state_.PageCount.isEmpty()) printPageHeader();

    LabelSheetGeometry outline;
    if (state_.outlineLabels) outline = geometryOfRecord(activeRecord(state_));
    state_.cutSlots.clear();
    // A page 16838 twips high gives 16828 as the lowest end of a row.
    const double lowestEnd = std::round(surface_.pageHeight()) - bottomAllowance;
    for (int r = 0; r < state_.rows; ++r) {
        const double y0 = r * static_cast<double>(format.labelHeight) + topY;
        const double y1 = y0 + format.labelHeight;
        // Later rows lie lower still, so the first one that does not fit ends the page. With a top
        // margin of 500, rows of 3000 and a limit of 16828, the fifth ends at 15500 and the sixth,
        // ending at 18500, is dropped.
        if (y0 > lowestEnd || y1 > lowestEnd) break;
        for (int c = 0; c < state_.columns; ++c) {
            // Slots run across, then down: with 3 columns, r = 2 and c = 1 give slot 8.
            const int slot = r * state_.columns + c + 1;
            const double x0 = c * static_cast<double>(format.labelWidth) + leftX;
            const double x1 = x0 + format.labelWidth;
            // Drawn before the empty-address test, so unused cells get their cutting lines too.
            if (state_.Paper == plainPaper) surface_.drawRectangle(x0, y0, x1, y1, outlineColour);
            if (state_.outlineLabels) {
                surface_.drawRectangle(x0, y0, x0 + outline.labelWidth, y0 + outline.labelHeight,
                                       labelOutlineColour);
            }
            const LabelTexts& texts = state_.labelCells[slot - 1];
            // The address decides whether a label is used: without it, a filled name or postcode
            // is not printed either.
            if (texts[LabelField::Addr1].isEmpty()) continue;
            if (printLabelFields(surface_, state_, texts, QRectF(x0, y0, x1 - x0, y1 - y0)))
                state_.cutSlots.push_back(slot);
        }
    }
    // Reached even when no label was printed, so each completed call ends exactly one job.
    surface_.endDoc();
}

}  // namespace mailora::labels
