#pragma once
// What the label engine needs from a printer, in twips with the origin at the top-left corner of
// the printable area: page size, a current position, a current font, text measuring, text and
// rectangle drawing, clipping, and the end of the print job.

#include <QColor>
#include <QRectF>
#include <QString>

namespace mailora::labels {

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    virtual float fontSize() const = 0;
    virtual void setFontSize(float points) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontName(const QString& face) = 0;

    // Measured in the current font: the advance of the text, and the height of its line.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    // Prints the text with its top-left corner at the current position; the position stays.
    virtual void print(const QString& text) = 0;
    // Outline of the rectangle with corners (x0, y0) and (x1, y1).
    virtual void drawRectangle(double x0, double y0, double x1, double y1, QColor colour) = 0;
    // Until unclip, text is drawn only inside the rectangle.
    virtual void clipTo(const QRectF& rectangle) = 0;
    virtual void unclip() = 0;
    // Ends the print job: the page is handed on and the next drawing starts a new job.
    virtual void endDoc() = 0;

  private:
    double currentX_ = 0;
    double currentY_ = 0;
};

}  // namespace mailora::labels
