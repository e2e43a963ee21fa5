#pragma once
// The fill colour indexes of the host's 56-colour palette and the RGB colours they stand for in
// LibreOffice; noFillIndex (engine/statusMarks.h) means no fill.

#include <cstdint>
#include <optional>

namespace mailora::calc {

// 0xRRGGBB of a palette index 1 to 56; nullopt for any other number.
std::optional<std::uint32_t> paletteColour(int index);
// The index of the palette colour nearest to rgb; of equal colours, the lowest index.
int nearestColorIndex(std::uint32_t rgb);

}  // namespace mailora::calc
