#include "labels/painterSurface.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "base/failure.h"
#include "labels/labelFonts.h"

namespace mailora::labels {
namespace {

constexpr double twipsPerInch = 1440;
// Outline of a label cell on plain paper: about 0.18 mm, thin enough to cut along.
constexpr double outlineWidth = 10;
}  // namespace

PainterSurface::PainterSurface() {
    installLabelFontSubstitutions();
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Only the page header is printed in this face, in digits; the fields name their own.
    face_ = QStringLiteral("굴림");
    font_.setFamily(face_);
    setFontSize(size_);
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::setFontSize(float points) {
    size_ = points;
    // A pixel size must be positive; a size that small prints as the smallest one.
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
}

void PainterSurface::setFontName(const QString& face) {
    face_ = face;
    font_.setFamilies(hangulCapableFamilies(face));
}

double PainterSurface::textWidth(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text);
}

double PainterSurface::textHeight(const QString&) const {
    return QFontMetricsF(font_).height();
}

QPainter& PainterSurface::painter() {
    if (!painter_.isActive()) {
        QPaintDevice& device = beginJob();
        if (!painter_.begin(&device)) {
            throw Failure(failure::printerError, "Printer error: the page cannot be drawn");
        }
        const double scale = device.logicalDpiX() / twipsPerInch;
        painter_.scale(scale, device.logicalDpiY() / twipsPerInch);
        painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
    return painter_;
}

void PainterSurface::print(const QString& text) {
    QPainter& p = painter();
    p.setFont(font_);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font_);
    const double baseline = currentY() + metrics.ascent();
    // Blanks become distance, not glyphs: some faces' blank glyph reads back from a PDF as a
    // control character, which would stand between the letters of a spaced name. Each run of
    // other characters goes where the whole text would put it.
    qsizetype start = 0;
    while (start < text.size()) {
        while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char(' ')) ++end;
        if (end > start) {
            const double x = currentX() + metrics.horizontalAdvance(text.left(start));
            p.drawText(QPointF(x, baseline), text.mid(start, end - start));
        }
        start = end;
    }
}

void PainterSurface::drawRectangle(double x0, double y0, double x1, double y1, QColor colour) {
    QPainter& p = painter();
    p.setPen(QPen(colour, outlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized());
}

void PainterSurface::clipTo(const QRectF& rectangle) {
    painter().setClipRect(rectangle);
}

void PainterSurface::unclip() {
    if (painter_.isActive()) painter_.setClipping(false);
}

void PainterSurface::endDoc() {
    painter();  // a job with nothing drawn still hands on its (empty) page
    if (!painter_.end())
        throw Failure(failure::printerError, "Printer error: the page could not be finished");
    finishJob();
}

void PainterSurface::abandonJob() {
    if (painter_.isActive()) painter_.end();
}

}  // namespace mailora::labels
