#pragma once
// A print surface that paints with QPainter in twips: the painter is scaled by resolution / 1440
// and fonts get a pixel size of points × 20 with hinting off, so font metrics answer in twips.

#include <QFont>
#include <QPainter>

#include "labels/printSurface.h"

namespace mailora::labels {

class PainterSurface : public PrintSurface {
  public:
    PainterSurface();
    ~PainterSurface() override;

    float fontSize() const override { return size_; }
    void setFontSize(float points) override;
    bool fontBold() const override { return font_.bold(); }
    void setFontBold(bool bold) override { font_.setBold(bold); }
    QString fontName() const override { return face_; }
    void setFontName(const QString& face) override;

    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    void print(const QString& text) override;
    void drawRectangle(double x0, double y0, double x1, double y1, QColor colour) override;
    void clipTo(const QRectF& rectangle) override;
    void unclip() override;
    void endDoc() override;

  protected:
    // The device of a new job, ready to paint on; called when a job's first drawing begins.
    virtual QPaintDevice& beginJob() = 0;
    // Called once the job's painting has ended.
    virtual void finishJob() {}
    // Subclasses end an unfinished job in their destructor, while their device still exists.
    void abandonJob();

  private:
    QPainter& painter();

    QFont font_;
    QString face_;
    float size_ = 10;
    QPainter painter_;
};

}  // namespace mailora::labels
