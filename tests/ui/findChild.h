#pragma once
// The window tests find a window's widgets by their object names, as a user finds them by their
// place: the windows keep their widgets to themselves.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace mailora::testing {

// The child of the given type and object name; the test fails when there is none.
template <class Widget>
Widget* child(const QObject& window, const char* name) {
    Widget* found = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}

}  // namespace mailora::testing
