/*
 * Works out the editor window's client rectangle by arithmetic alone, with no screen or window
 * touched.
 */
#include "ui/labelEditorPlacement.h"

#include <algorithm>

namespace mailora::ui {

QRect labelEditorGeometry(const QRect& available, const QMargins& frame, int preferredWidth,
                          int bottomGap) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int width = std::max(1, std::min(preferredWidth, available.width() - frameWidth));
    const int height = std::max(1, available.height() - frameHeight - bottomGap);
    // Centres the framed width: area 1366 from 0, width 900, sides of 4 give (1366 - 908) / 2 + 4
    // = 233.
    const int left = available.left() + (available.width() - width - frameWidth) / 2 + frame.left();
    return {left, available.top() + frame.top(), width, height};
}

}  // namespace mailora::ui
