#pragma once
// The official list of place-name changes since the book (admin-changes/changes.tsv of the shared
// data), read forward, so that tests can write a book place in its name of today.

#include <string>
#include <vector>

#include "base/text.h"

namespace mailora::testing {

// The full name of a book record's place as the change list writes it: the province's long name,
// the district, the town and the village (경기도 화성시 남양읍 남양리).
Text placeOfRecord(const std::vector<Text>& fields);

struct TodaysName {
    Text name;
    std::vector<std::string> kinds;  // of the changes it went through, oldest first
};

// The place after every change dated after the book's data date that has one older name for each
// newer one (splits and merges left out); the place itself when none touched it.
TodaysName placeInTodaysNames(const Text& bookPlace, TextView bookDataDate);

// How a place line is written: apart, or glued as office lists glue it (the province glued to
// the district, or the district glued to the town).
enum class Written { apart, provinceGlued, townGlued };

// line (province, district, town, …) in form: its district is every word after the province
// that ends in 시, 군 or 구, written as one.
Text writtenAs(const Text& line, Written form);

}  // namespace mailora::testing
