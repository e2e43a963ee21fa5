#pragma once
// Places written in their newer names (since the book's data date) read back in the names the
// book files them under, through the generated table of place-name changes. Used on the address
// text before the engine reads it, and on the fields of a lot request by the address service.

#include <functional>

#include "base/text.h"

namespace mailora {

// A place as an address or a request names it; empty parts are not named. The province is the
// book's two-character abbreviation.
struct PlaceName {
    Text province;
    Text district;  // "부천시 소사구", "미추홀구", "군위군"
    Text town;      // a 읍, 면, 동 or 가
    Text village;   // a 리

    bool operator==(const PlaceName&) const = default;
};

// Whether the book files the named place; a place the book knows is never read as a newer name.
using BookKnows = std::function<bool(const PlaceName&)>;

// Whether a change or a city's title may name the district, as written or without its city (an
// empty district may be 세종's); false for the district of almost every address.
bool mayNameAChange(TextView district);

// Whether word is a one-word district name that only a change brought (미추홀구, 동탄구), or a
// city written with its title (화성특례시) when cityKnown says the city (화성시) is one: the
// words the clean-up finds glued to others beside the book's own district names.
bool isNewerDistrictWord(TextView word, const std::function<bool(TextView)>& cityKnown);

// Whether a change names a place without a district (세종's dongs) in the province that the word
// begins with (세종, 세종특별자치시).
bool namesPlacesWithoutDistrict(TextView provinceWord);

// The book's data date ("2015-07-01") as YYYYMMDD; 0 when it is not a date.
int bookDateOf(TextView dataDate);

// The province of an address that writes a province made of several (전남광주통합특별시, or its
// first two characters as a request carries it), settled by the district; written as it is
// otherwise. Only changes dated after bookDate count.
Text bookProvince(TextView written, TextView district, int bookDate, const BookKnows& knows);

// Reads place back through every change dated after bookDate, newest first. Returns the book's
// name of what changed (for the row's status), or empty text when nothing did.
Text readInBookNames(PlaceName& place, int bookDate, const BookKnows& knows);

}  // namespace mailora
