#include "ui/labelPageView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mailora::ui {
namespace {

using labels::LabelField;

const QColor stickerColour(255, 255, 128);
const QColor handleColour(0, 0, 160);
// Handles keep a size that can be grabbed at small zooms.
constexpr int smallestHandlePixels = 6;

// Any number other than 1 or 2 counts as left. Text stays at the top in all three cases, so the
// extra height that placeField may give a box falls below it.
Qt::Alignment qtAlignment(int alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignRight | Qt::AlignTop;
        case 2:
            return Qt::AlignHCenter | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

QWidget* makeHandle(QWidget* parent, const QString& name) {
    auto* handle = new QWidget(parent);
    handle->setObjectName(name);
    // A plain child widget paints no background of its own; without this the palette colour would
    // not show.
    handle->setAutoFillBackground(true);
    QPalette palette = handle->palette();
    palette.setColor(QPalette::Window, handleColour);
    handle->setPalette(palette);
    handle->setCursor(Qt::SizeFDiagCursor);
    return handle;
}

}  // namespace

LabelPageView::LabelPageView(labels::LabelLayoutModel& layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
    setObjectName(QStringLiteral("picDocument"));
    setFocusPolicy(Qt::ClickFocus);
    sticker_ = new QWidget(this);
    sticker_->setObjectName(QStringLiteral("sticker"));
    // The page paints the sticker's colour under the first label's printed text.
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        auto* box = new QLabel(this);
        box->setObjectName(QStringLiteral("lblAddr%1").arg(k));
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setStyleSheet(QStringLiteral("QLabel { border: 1px dotted #5070a0; padding: 0; }"));
        box->setWordWrap(k == LabelField::Addr1);
        box->setCursor(Qt::SizeAllCursor);
        box->installEventFilter(this);
        boxes_[k] = box;
    }
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        handles_[k] = makeHandle(this, QStringLiteral("moveLabel%1").arg(k));
        handles_[k]->installEventFilter(this);
    }
    stickerHandle_ = makeHandle(this, QStringLiteral("moveSticker"));
    stickerHandle_->installEventFilter(this);
    setTwipsPerPixel(twipsPerPixel_);
}

QSize LabelPageView::pageSize() const {
    return {static_cast<int>(std::ceil(labels::editorPageWidth / twipsPerPixel_)),
            static_cast<int>(std::ceil(labels::editorPageHeight / twipsPerPixel_))};
}

// At least 1, since the conversions divide by it. The preview picture is not rescaled here:
// paintEvent draws it at its own size, so a new zoom needs a new picture through setPreview.
void LabelPageView::setTwipsPerPixel(int twips) {
    twipsPerPixel_ = std::max(1, twips);
    setFixedSize(pageSize());
    placeBoxes();
}

void LabelPageView::setPreview(const QImage& picture) {
    preview_ = picture;
    update();
}

// Rounds to the nearest pixel and keeps both sides at 1 or more, so that a tiny box does not
// vanish. At 15 twips per pixel a left of 300 becomes 20, a width of 100 becomes 7, and a width of
// 5 would round to 0 but becomes 1.
QRect LabelPageView::pixels(const QRectF& twips) const {
    const double s = twipsPerPixel_;
    const int left = static_cast<int>(std::lround(twips.left() / s));
    const int top = static_cast<int>(std::lround(twips.top() / s));
    return {left, top, std::max(1, static_cast<int>(std::lround(twips.width() / s))),
            std::max(1, static_cast<int>(std::lround(twips.height() / s)))};
}

QRect LabelPageView::handlePixels(const QPointF& twips) const {
    const int side = std::max(smallestHandlePixels,
                              static_cast<int>(std::lround(labels::handleSize / twipsPerPixel_)));
    return {static_cast<int>(std::lround(twips.x() / twipsPerPixel_)),
            static_cast<int>(std::lround(twips.y() / twipsPerPixel_)), side, side};
}

void LabelPageView::placeSticker() {
    sticker_->setGeometry(pixels(layout_.sticker().rect));
    update();
    stickerHandle_->setGeometry(handlePixels(layout_.sticker().handle));
}

// Brings one box and its handle in line with the model. The font is sized in pixels and not in
// points, so it follows the page's zoom and not the screen's resolution: 10 points are 200 twips,
// which at 15 twips per pixel is 13 pixels.
void LabelPageView::placeField(int k) {
    const labels::FieldBox& field = layout_.field(k);
    QLabel* box = boxes_[k];
    QFont font(field.fontName);
    // Points × 20 twips, shown at the page's zoom.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(field.fontSize * 20.0 / twipsPerPixel_))));
    font.setBold(field.bold);
    font.setItalic(field.italic);
    font.setUnderline(field.underline);
    font.setStrikeOut(field.strikeout);
    box->setFont(font);
    box->setAlignment(qtAlignment(field.alignment));
    // Printing does not use a box's height; a box lower than its font still shows its text whole.
    QRect place = pixels(field.rect);
    // The 2 makes room for the one-pixel border above and below. The model's own height is left as
    // it was.
    place.setHeight(std::max(place.height(), QFontMetrics(font).height() + 2));
    box->setGeometry(place);
    handles_[k]->setGeometry(handlePixels(field.handle));
}

// The stacking order matters where widgets overlap: the sticker lies under the boxes, and handles
// lie over them so they can still be grabbed at a box's corner. The sticker's handle comes last
// and wins over the rest.
void LabelPageView::placeBoxes() {
    placeSticker();
    for (int k = 0; k < labels::labelFieldCount; ++k) placeField(k);
    sticker_->lower();
    for (QLabel* box : boxes_) box->raise();
    for (QWidget* handle : handles_) handle->raise();
    stickerHandle_->raise();
}

void LabelPageView::setFieldTexts(const labels::LabelTexts& texts) {
    // The boxes are frames over the first label as the engine prints it; the stored text shows
    // on hovering.
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        boxes_[k]->setText(QString());
        boxes_[k]->setToolTip(texts[k]);
    }
}

// The sticker's handle and an unknown object both give field -1, so callers must look at the part
// first. The yellow sticker itself is no target.
LabelPageView::Target LabelPageView::targetOf(QObject* watched) const {
    if (watched == stickerHandle_) return {Part::handle, -1};
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        if (watched == boxes_[k]) return {Part::box, k};
        if (watched == handles_[k]) return {Part::handle, k};
    }
    return {};
}

// Handles the mouse for the boxes and handles; returning true keeps the event from the widget
// itself. Qt sends the moves to the widget that was pressed until the button is released, so the
// target stays the same for a whole drag.
bool LabelPageView::eventFilter(QObject* watched, QEvent* event) {
    const Target target = targetOf(watched);
    if (target.part == Part::none) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Keys go to the page now, so Ctrl+Z undoes the edit rather than a text box's typing.
            setFocus(Qt::MouseFocusReason);
            if (mouse->button() == Qt::LeftButton) {
                dragging_ = true;
                pressPosition_ = mouse->position().toPoint();
            } else if (mouse->button() == Qt::RightButton && target.part == Part::box) {
                Q_EMIT popupRequested(target.field, mouse->globalPosition().toPoint());
            }
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_) return true;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Positions are relative to the dragged widget, which follows the pointer, so delta is
            // the step not yet applied and not the whole way since the press. Four pixels right at
            // 15 twips per pixel move the box by 60 twips; once it is placed there, the pointer is
            // back at the press position within it.
            const QPoint delta = mouse->position().toPoint() - pressPosition_;
            if (delta.isNull()) return true;
            const double dx = delta.x() * double(twipsPerPixel_);
            const double dy = delta.y() * double(twipsPerPixel_);
            if (target.part == Part::box) {
                layout_.moveField(target.field, dx, dy);
            } else {
                layout_.moveHandle(target.field, dx, dy);
            }
            // Field -1 is the sticker's handle; placeField would use it as an index into the
            // arrays.
            if (target.field < 0) {
                placeSticker();
            } else {
                placeField(target.field);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (dragging_) {
                dragging_ = false;
                // A left click without movement gets here too, so the signal does not prove that
                // the layout has changed.
                Q_EMIT editFinished();
            }
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void LabelPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(sticker_->geometry(), stickerColour);
    // Multiplied, the white page keeps the sticker's colour and the print stays black on it.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    if (!preview_.isNull()) painter.drawImage(QPoint(0, 0), preview_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mailora::ui
