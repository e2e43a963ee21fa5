#pragma once
// Form encoding of the service requests: values as code page 949 bytes, letters, digits and
// "-", "_", ".", "*" kept, a blank as "+", every other byte as "%" and two upper-case hex digits.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace mailora {

// A character without a code page 949 form is sent as "?", as the platform's conversion to the
// ANSI code page does, so one odd character never stops a request.
QByteArray formEncode(const QString& value);

// "name=value&name=value…" with every value encoded and the names as they stand.
QByteArray formBody(const std::vector<std::pair<const char*, QString>>& fields);

}  // namespace mailora
