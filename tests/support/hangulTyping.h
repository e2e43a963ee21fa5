#pragma once
// Types text into a widget as an input method commits it: how Hangul reaches a window, which key
// clicks cannot imitate.

#include <QString>

class QLineEdit;
class QWidget;

namespace mailora::testing {

// Commits the text into the focused widget.
void commitText(QWidget* widget, const QString& text);
// Replaces what the line edit holds by the committed text.
void replaceByCommit(QLineEdit* edit, const QString& text);

}  // namespace mailora::testing
