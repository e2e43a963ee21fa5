#pragma once
// UTF-16 to UTF-8 without iconv, for the store's keys: a lookup converts a few short names, and
// opening a converter for each would cost more than the lookup.

#include <string>

#include "base/text.h"

namespace mailora::today {

std::string toUtf8(TextView text);
Text toText(std::string_view utf8);

}  // namespace mailora::today
