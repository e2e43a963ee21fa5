#pragma once
// The names of the book's districts (every 시, 군 and 구 word of its district fields, and the
// former cities lists still write), and the townships of the metropolitan cities' counties:
// the words the clean-up finds glued to others. Generated from the book by
// scripts/makeDistrictNames.py.

#include <span>

#include "base/text.h"

namespace mailora {

// Whether word is the name of a 시, 군 or 구 (고양시, 덕양구, 함안군, 마산시).
bool isDistrictName(TextView word);

// A township of a metropolitan city's county: written after the city without the county
// (울산광역시 온산읍), it is read with the county (울주군).
struct MetroTownship {
    TextView province;
    TextView township;
    TextView county;
};

std::span<const MetroTownship> metroTownships();

}  // namespace mailora
