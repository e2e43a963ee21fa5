#pragma once
// The layout editor's page on screen: the preview picture of the other labels, the light-yellow
// first label with its handle, and the six field boxes with theirs, placed from the editor's
// layout in twips at a whole number of twips per pixel. Dragging a box moves it, dragging a
// handle resizes its box; a right press on a box asks for the popup menu.

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>

#include "labels/labelEngineState.h"
#include "labels/labelLayoutModel.h"

namespace mailora::ui {

class LabelPageView : public QWidget {
    Q_OBJECT

  public:
    LabelPageView(labels::LabelLayoutModel& layout, QWidget* parent = nullptr);

    // Scales the page; the zoom is always a whole number of twips per pixel.
    void setTwipsPerPixel(int twips);
    int twipsPerPixel() const { return twipsPerPixel_; }
    QSize pageSize() const;

    void setPreview(const QImage& picture);
    // Places every box and handle from the layout and shows each box's font and alignment.
    void placeBoxes();
    // The texts shown in the field boxes.
    void setFieldTexts(const labels::LabelTexts& texts);

    QLabel* fieldBox(int k) const { return boxes_[k]; }
    QWidget* fieldHandle(int k) const { return handles_[k]; }
    QWidget* sticker() const { return sticker_; }
    QWidget* stickerHandle() const { return stickerHandle_; }

  Q_SIGNALS:
    // A move or resize ended with the release of a mouse button.
    void editFinished();
    void popupRequested(int field, const QPoint& globalPosition);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Part { none, box, handle };
    struct Target {
        Part part = Part::none;
        int field = -1;  // -1: the sticker
    };
    Target targetOf(QObject* watched) const;
    QRect pixels(const QRectF& twips) const;
    QRect handlePixels(const QPointF& twips) const;
    void placeField(int k);
    void placeSticker();

    labels::LabelLayoutModel& layout_;
    int twipsPerPixel_ = 15;
    QImage preview_;
    QWidget* sticker_;
    QWidget* stickerHandle_;
    std::array<QLabel*, labels::labelFieldCount> boxes_{};
    std::array<QWidget*, labels::labelFieldCount> handles_{};
    bool dragging_ = false;
    QPoint pressPosition_;
};

}  // namespace mailora::ui
