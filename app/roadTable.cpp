/*
 * Looks for the table in the parent of the book's folder: /data/book leads to
 * /data/roads-seoul.tsv.
 */
#include "app/roadTable.h"

#include <QDir>
#include <QFileInfo>

namespace mailora {

QString roadTableFor(const QString& bookFolder, const QString& shippedTable) {
    const QString beside =
        QDir::cleanPath(bookFolder + QStringLiteral("/../") + QLatin1String(roadTableFileName));
    return QFileInfo(beside).isFile() ? beside : shippedTable;
}

}  // namespace mailora
