#pragma once
// Shared pieces of the label tests: a private settings store per test (ConfigFolderScope), so no
// test sees another's stored formats, and a short form for UTF-8 text.

#include <QString>

#include "tests/support/configFolderScope.h"

namespace mailora::testing {

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace mailora::testing
