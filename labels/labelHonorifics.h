#pragma once
// The honorifics the print dialog and the layout editor offer after a recipient's title, in the
// order they are listed; the leading space is part of the text. Users may type any other.

#include <QString>
#include <QStringList>

namespace mailora::labels {

const QStringList& labelHonorifics();

}  // namespace mailora::labels
