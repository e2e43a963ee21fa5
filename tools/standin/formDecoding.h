#pragma once
// Reads a form-encoded request body whose values are code page 949 bytes.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace mailora::standin {

// Field name to value; "+" is a blank, "%" and two hex digits a byte; a "%" not followed by two
// hex digits stands for itself. When a name repeats, its first value counts.
QHash<QString, QString> decodeForm(const QByteArray& body);

}  // namespace mailora::standin
