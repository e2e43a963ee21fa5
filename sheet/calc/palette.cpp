/*
 * Maps between fill colour indexes and RGB values by means of one fixed table. Reading an index is
 * a bounds-checked lookup; the way back scans the whole table for the smallest squared distance,
 * so a colour that is not in it still gets the index of its closest entry.
 */
#include "sheet/calc/palette.h"

#include <array>
#include <limits>

namespace mailora::calc {

namespace {

// Index n is entry n - 1. Some colours appear twice, as in the host's own palette.
constexpr std::array<std::uint32_t, 56> palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  //  1 -  8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  //  9 - 16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 17 - 24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 25 - 32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 33 - 40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 41 - 48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 49 - 56
};

// Squared distance over red, green and blue: 0xFF0000 to 0x800000 is 127 * 127 = 16129. The most
// it can reach is 3 * 255 * 255 = 195075, which fits a long.
long distance(std::uint32_t a, std::uint32_t b) {
    long sum = 0;
    for (int shift : {16, 8, 0}) {
        long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

}  // namespace

std::optional<std::uint32_t> paletteColour(int index) {
    if (index < 1 || index > static_cast<int>(palette.size())) return std::nullopt;
    return palette[index - 1];
}

int nearestColorIndex(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    int best = 1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        long d = distance(rgb, palette[i]);
        // Strictly less keeps the first of equal entries: 0x0000FF stands at 5 and 32 and gives 5.
        if (d < bestDistance) {
            bestDistance = d;
            best = i + 1;
        }
    }
    return best;
}

}  // namespace mailora::calc
