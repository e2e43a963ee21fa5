/*
 * Delivers text through QInputMethodEvent with sendEvent, which returns after the widget has
 * handled it, so a test can check the result at once.
 */
#include "tests/support/hangulTyping.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace mailora::testing {

void commitText(QWidget* widget, const QString& text) {
    widget->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

void replaceByCommit(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Empties the field through a real key press before the commit.
    QTest::keyClick(edit, Qt::Key_Delete);
    commitText(edit, text);
}

}  // namespace mailora::testing
