#pragma once
// Reads a recipients file: one recipient per line, tab-separated name, title, postcode, address,
// detailed address and memo, like columns A to F of the recipients worksheet.

#include <QString>
#include <array>
#include <vector>

namespace mailora::labelprint {

// A recipient's fields, indexed by Column.
enum Column { name, title, postcode, address, detail, memo };
using Recipient = std::array<QString, 6>;

// UTF-8 (with or without a byte-order mark) or, when the bytes are not UTF-8, code page 949 as a
// whole; a line that decodes as neither, holds control characters other than the tab, or is
// UTF-8 among code page 949 lines throws Failure(badText) naming the line.
// Missing fields are empty, extra fields are ignored, a field wrapped in double quotes loses
// them (with "" read as "). Every line is a recipient, an empty one too (its label stays blank);
// only the end of the file does not start one. Throws Failure when the file cannot be read.
std::vector<Recipient> readRecipients(const QString& path);

}  // namespace mailora::labelprint
