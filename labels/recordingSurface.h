#pragma once
// A print surface that records what is printed, with fixed metrics, so that tests can check
// positions to the twip: a character up to U+007F is half a font size wide (points × 10 twips),
// any other a full size (points × 20), and every line is points × 20 twips high.

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "labels/printSurface.h"

namespace mailora::labels {

class RecordingSurface : public PrintSurface {
  public:
    struct PrintedText {
        int job;  // number of print jobs ended before this one
        double x;
        double y;
        QString text;
        QString fontName;
        float fontSize;
        bool bold;
        std::optional<QRectF> clip;  // the rectangle the text was cut to, if any
    };
    struct DrawnRectangle {
        int job;
        double x0, y0, x1, y1;
        QColor colour;
    };

    RecordingSurface(double pageWidth, double pageHeight)
        : width_(pageWidth), height_(pageHeight) {}

    double pageWidth() const override { return width_; }
    double pageHeight() const override { return height_; }
    float fontSize() const override { return size_; }
    void setFontSize(float points) override { size_ = points; }
    bool fontBold() const override { return bold_; }
    void setFontBold(bool bold) override { bold_ = bold; }
    QString fontName() const override { return name_; }
    void setFontName(const QString& face) override { name_ = face; }

    double textWidth(const QString& text) const override;
    double textHeight(const QString&) const override { return size_ * 20.0; }

    void print(const QString& text) override;
    void drawRectangle(double x0, double y0, double x1, double y1, QColor colour) override;
    void clipTo(const QRectF& rectangle) override { clip_ = rectangle; }
    void unclip() override { clip_.reset(); }
    void endDoc() override { ++jobsEnded_; }

    const std::vector<PrintedText>& texts() const { return texts_; }
    const std::vector<DrawnRectangle>& rectangles() const { return rectangles_; }
    int jobsEnded() const { return jobsEnded_; }

  private:
    double width_;
    double height_;
    float size_ = 10;
    bool bold_ = false;
    QString name_ = QStringLiteral("굴림");
    std::optional<QRectF> clip_;
    std::vector<PrintedText> texts_;
    std::vector<DrawnRectangle> rectangles_;
    int jobsEnded_ = 0;
};

}  // namespace mailora::labels
