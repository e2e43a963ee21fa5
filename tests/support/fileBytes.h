#pragma once
// A file's whole content, for tests that compare what was written or served.

#include <QByteArray>
#include <QString>

namespace mailora::testing {

// Empty when the file cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace mailora::testing
