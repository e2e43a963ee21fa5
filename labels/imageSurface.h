#pragma once
// The print surface on images: every print job becomes one white page image of the given size
// and resolution.

#include <QImage>
#include <vector>

#include "labels/painterSurface.h"

namespace mailora::labels {

class ImageSurface : public PainterSurface {
  public:
    // Page size in twips; A4 unless told otherwise.
    explicit ImageSurface(int dotsPerInch = 150, double pageWidth = 11906,
                          double pageHeight = 16838);
    ~ImageSurface() override;

    double pageWidth() const override { return width_; }
    double pageHeight() const override { return height_; }

    // The pages of the jobs ended so far.
    const std::vector<QImage>& pages() const { return pages_; }

  protected:
    QPaintDevice& beginJob() override;
    void finishJob() override;

  private:
    int dpi_;
    double width_;
    double height_;
    QImage page_;
    std::vector<QImage> pages_;
};

}  // namespace mailora::labels
