#pragma once
// Where the layout editor's window goes: at the top of the screen's free area, centred, as high
// as that area allows less a small gap at its foot, with the window manager's frame counted, so
// that its title bar and its bottom edge stay on a 1366 × 768 screen.

#include <QMargins>
#include <QRect>

namespace mailora::ui {

// The frame assumed before the window manager has framed the window: a title bar and borders.
inline constexpr QMargins assumedWindowFrame{4, 32, 4, 4};

// The window's own geometry (without its frame) for the screen's free area: the preferred width
// or less, the frame's top edge at the area's top, its bottom the gap above the area's bottom.
QRect labelEditorGeometry(const QRect& available, const QMargins& frame, int preferredWidth,
                          int bottomGap);

}  // namespace mailora::ui
