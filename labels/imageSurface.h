#pragma once
// The print surface on images: every print job becomes one white page image of the given size
// and resolution.

#include <QImage>
#include <functional>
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

    // The pages of the jobs ended so far, unless a page sink takes them.
    const std::vector<QImage>& pages() const { return pages_; }

    // Hands every page to the sink as its job ends, keeping none: a long run holds one page at a
    // time. What the sink throws reaches the caller of endDoc.
    using PageSink = std::function<void(const QImage& page)>;
    void setPageSink(PageSink sink) { sink_ = std::move(sink); }

  protected:
    QPaintDevice& beginJob() override;
    void finishJob() override;

  private:
    int dpi_;
    double width_;
    double height_;
    QImage page_;
    std::vector<QImage> pages_;
    PageSink sink_;
};

}  // namespace mailora::labels
