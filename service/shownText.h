#pragma once
// Text that came from the service, made fit to reach a terminal or a message box: no control
// character (escape sequences, window-title commands, backspaces) survives.

#include <QString>

namespace mailora {

// text without its C0 and C1 control characters and DEL; with keepLineBreaks, tab, CR and LF
// stay.
QString withoutControls(const QString& text, bool keepLineBreaks = false);

}  // namespace mailora
