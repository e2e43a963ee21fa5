/*
 * Reads a file in binary, so line ends come back as stored.
 */
#include "tests/support/fileBytes.h"

#include <QFile>

namespace mailora::testing {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace mailora::testing
