/*
 * Draws a sheet's grid of label outlines on one page, numbered row by row, and ends the job. Each
 * label is placed from the margins and pitches, its number is centred in it, and the first label
 * also gets the title and margins below the number. Text measurements depend on the surface's
 * current font, so each size is set before anything is measured or printed.
 */
#include "labels/labelOutlinePage.h"

#include <QColor>

#include "labels/labelField.h"
#include "labels/labelNumbers.h"

namespace mailora::labels {
namespace {

const QString face = QStringLiteral("돋움");
constexpr float numberSize = 14;
constexpr float titleSize = 8;

// The width is measured in the current font, so the caller must have set the size already.
void printCentred(PrintSurface& surface, const QString& text, double centreX, double y) {
    surface.setCurrentX(centreX - surface.textWidth(text) / 2);
    surface.setCurrentY(y);
    surface.print(text);
}

}  // namespace

void printLabelOutlinePage(PrintSurface& surface, const LabelSheetGeometry& sheet,
                           const QString& title) {
    const double leftX = sheet.leftMargin * twipsPerMm;
    const double topY = sheet.topMargin * twipsPerMm;
    surface.setFontName(face);
    surface.setFontBold(false);
    for (int r = 0; r < sheet.rows; ++r) {
        for (int c = 0; c < sheet.columns; ++c) {
            // Labels step by the pitch but are drawn at their own width and height, so gaps
            // between labels show on the page.
            const double x0 = leftX + c * sheet.columnPitch;
            const double y0 = topY + r * sheet.rowPitch;
            surface.drawRectangle(x0, y0, x0 + sheet.labelWidth, y0 + sheet.labelHeight, Qt::black);
            // Set again for each label, because the first one leaves the smaller title size
            // behind.
            surface.setFontSize(numberSize);
            const double numberHeight = surface.textHeight(QStringLiteral("0"));
            const double centreX = x0 + sheet.labelWidth / 2;
            const double numberY = y0 + (sheet.labelHeight - numberHeight) / 2;
            // Numbers run from 1 across each row: with 3 columns, row 1 and column 0 give 1 * 3 +
            // 0 + 1 = 4.
            printCentred(surface, QString::number(r * sheet.columns + c + 1), centreX, numberY);
            if (r != 0 || c != 0) continue;
            surface.setFontSize(titleSize);
            const QString margins = QStringLiteral("위쪽 %1 mm · 왼쪽 %2 mm")
                                        .arg(shortestNumberText(float(sheet.topMargin)),
                                             shortestNumberText(float(sheet.leftMargin)));
            // Measured after the switch to the title size, so the margins line sits directly below
            // the title.
            const double lineHeight = surface.textHeight(title);
            printCentred(surface, title, centreX, numberY + numberHeight);
            printCentred(surface, margins, centreX, numberY + numberHeight + lineHeight);
        }
    }
    surface.endDoc();
}

}  // namespace mailora::labels
