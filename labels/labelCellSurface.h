#pragma once
// Draws one label on another print surface and keeps it inside the label's cell: a text that
// lies wholly outside the cell is left out, one that crosses its edge is cut there, and either
// marks the label as cut.

#include <QRectF>

#include "labels/printSurface.h"

namespace mailora::labels {

class LabelCellSurface : public PrintSurface {
  public:
    LabelCellSurface(PrintSurface& page, const QRectF& cell);

    double pageWidth() const override { return page_.pageWidth(); }
    double pageHeight() const override { return page_.pageHeight(); }
    float fontSize() const override { return page_.fontSize(); }
    void setFontSize(float points) override { page_.setFontSize(points); }
    bool fontBold() const override { return page_.fontBold(); }
    void setFontBold(bool bold) override { page_.setFontBold(bold); }
    QString fontName() const override { return page_.fontName(); }
    void setFontName(const QString& face) override { page_.setFontName(face); }
    double textWidth(const QString& text) const override { return page_.textWidth(text); }
    double textHeight(const QString& text) const override { return page_.textHeight(text); }

    void print(const QString& text) override;
    void drawRectangle(double x0, double y0, double x1, double y1, QColor colour) override;
    void clipTo(const QRectF& rectangle) override { page_.clipTo(rectangle & cell_); }
    void unclip() override { page_.unclip(); }
    void endDoc() override { page_.endDoc(); }

    // Marks the label as cut by its caller, who left out something that did not fit.
    void noteCut() { cut_ = true; }
    bool cut() const { return cut_; }

  private:
    PrintSurface& page_;
    QRectF cell_;
    bool cut_ = false;
};

}  // namespace mailora::labels
