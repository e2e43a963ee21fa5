#pragma once
// The six fields of every label, in the order used by the format record, the engine's buffers and
// the editor's field boxes.

namespace mailora::labels {

enum LabelField { Addr1 = 0, Addr2 = 1, Name = 2, Honor = 3, Zipcode = 4, Memo = 5 };

inline constexpr int labelFieldCount = 6;

// Millimetres to twips wherever a page margin meets a twip distance.
inline constexpr double twipsPerMm = 56.7;

}  // namespace mailora::labels
