/*
 * Draws one label by passing its six fields through a surface confined to the label's cell. Each
 * field gets its own position and font, then goes to one of three routines: fitted address lines,
 * postcode characters at a fixed pitch, or a single line shrunk to its width. A cut is gathered on
 * the cell surface from both the clipping and the address fitting, and returned at the end.
 */
#include "labels/labelFieldPrinter.h"

#include <cmath>

#include "labels/labelCellSurface.h"
#include "labels/labelPostcode.h"
#include "labels/labelTexts.h"
#include "labels/printAligned.h"
#include "labels/wrapAddress.h"

namespace mailora::labels {
namespace {

const QString capitalH = QStringLiteral("H");
constexpr double lineAllowance = addressLineAllowance;

// Puts a space after each character, the last included: "ABC" becomes "A B C ", and the trailing
// space counts in the measured width.
QString spacedName(const QString& name) {
    QString spaced;
    spaced.reserve(name.size() * 2);
    for (const QChar c : name) spaced.append(c).append(QLatin1Char(' '));
    return spaced;
}

void printTextField(PrintSurface& surface, const LabelEngineState& state, int field,
                    const FieldLayout& layout, const LabelTexts& texts, double px, double py,
                    double lineH) {
    QString text = texts[field];
    if (field == LabelField::Name && state.NameSpace == 1.0f) text = spacedName(text);
    // The honorific addresses the named recipient: a label without a name gets none.
    if (field == LabelField::Honor && state.Hoching != noHonorific &&
        !texts[LabelField::Name].trimmed().isEmpty())
        text += state.Hoching;
    // Measured after the spacing and the honorific are added, so that both take part in the
    // shrinking.
    const double tw = surface.textWidth(text);
    if (tw > layout.width) {
        // Scales the size by the overshoot: a text 2500 wide in a field of 2000 at 12 points gives
        // 9.6, rounded down to 9 so that it does not come out too wide.
        const double shrunk = layout.width / tw * layout.fontSize;
        surface.setFontSize(static_cast<float>(std::floor(shrunk)));
        // Needs the smaller font already set. With capital heights of 240 before and 180 now, the
        // text moves down by 30; lineH includes the allowance, which is taken off again here.
        const double h2 = surface.textHeight(capitalH);
        // keeps the smaller text centred in the height of a full-size line
        py += std::floor(lineH - h2 - lineAllowance) / 2;
    }
    printAligned(surface, text, layout.alignment, layout.width, px, py);
}

void printPostcode(PrintSurface& surface, const LabelEngineState& state, const QString& text,
                   double px, double py) {
    const QString z = printedPostcode(text, state.ZipcodeDash == 1);
    const double w = surface.textWidth(capitalH);
    // The pitch is the width of an H plus half that width per unit of ZipcodeSpace: an H of 160
    // and a space of 1 give 240, so the third character starts 480 from the left.
    const double pitch = w * (1 + state.ZipcodeSpace / 2.0);
    for (qsizetype i = 0; i < z.size(); ++i) {
        const double cx = px + static_cast<double>(i) * pitch;
        // Placing each character afresh keeps the pitch independent of where print leaves the
        // position.
        surface.setCurrentX(cx);
        surface.setCurrentY(py);
        surface.print(QString(z.at(i)));
    }
}

}  // namespace

bool printLabelFields(PrintSurface& page, const LabelEngineState& state, const LabelTexts& texts,
                      const QRectF& cell) {
    LabelCellSurface surface(page, cell);
    const double x0 = cell.x();
    const double y0 = cell.y();
    for (int k = 0; k < labelFieldCount; ++k) {
        const FieldLayout& layout = state.fieldLayout[k];
        const double px = x0 + layout.x;
        const double py = y0 + layout.y;
        // Set anew for every field, since a shrunk field leaves its smaller size behind, and
        // before lineH, which is measured in this font.
        surface.setFontSize(layout.fontSize);
        surface.setFontBold(layout.bold);
        surface.setFontName(layout.fontName);
        const double lineH = surface.textHeight(capitalH) + lineAllowance;
        switch (k) {
            case LabelField::Addr1:
                if (printFittedAddress(surface, texts[k], layout, px, py, state.lineGap))
                    surface.noteCut();
                break;
            case LabelField::Addr2:
                // The detail is part of the address: wrapped and fitted alike, from its box's top.
                if (printFittedAddress(surface, texts[k], layout, px, py, state.lineGap,
                                       OneLinePlace::top))
                    surface.noteCut();
                break;
            case LabelField::Zipcode:
                printPostcode(surface, state, texts[k], px, py);
                break;
            default:
                printTextField(surface, state, k, layout, texts, px, py, lineH);
                break;
        }
    }
    // Passes the position on to the page, so that the caller finds it where the last field ended.
    page.setCurrentX(surface.currentX());
    page.setCurrentY(surface.currentY());
    return surface.cut();
}

}  // namespace mailora::labels
