#pragma once
// The four label sheet formats that ship with the program, as records of the format table.

#include <QString>
#include <array>

namespace mailora::labels {

inline constexpr int builtInFormatCount = 4;

// The records of slots 0 to 3, in slot order.
const std::array<QString, builtInFormatCount>& builtInLabelFormats();

}  // namespace mailora::labels
