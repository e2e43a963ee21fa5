/*
 * Supplies the base surface with a fresh white image for each print job and, when the job
 * finishes, passes it to the sink or adds it to the kept pages.
 */
#include "labels/imageSurface.h"

#include <cmath>

namespace mailora::labels {

ImageSurface::ImageSurface(int dotsPerInch, double pageWidth, double pageHeight)
    : dpi_(dotsPerInch), width_(pageWidth), height_(pageHeight) {}

ImageSurface::~ImageSurface() {
    // An open job may still be drawing on page_, which is destroyed before the base class, so it
    // has to end here.
    abandonJob();
}

QPaintDevice& ImageSurface::beginJob() {
    const auto pixels = [this](double twips) {
        // Rounded up so that a partial pixel still gets room: 11906 twips at 150 dpi is 1240.2,
        // giving 1241 pixels.
        return static_cast<int>(std::ceil(twips * dpi_ / 1440.0));
    };
    page_ = QImage(pixels(width_), pixels(height_), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi_ / 0.0254));
    page_.setDotsPerMeterX(dotsPerMeter);
    page_.setDotsPerMeterY(dotsPerMeter);
    page_.fill(Qt::white);
    return page_;
}

void ImageSurface::finishJob() {
    if (sink_) {
        sink_(page_);
        page_ = QImage();
    } else {
        pages_.push_back(page_);
    }
}

}  // namespace mailora::labels
