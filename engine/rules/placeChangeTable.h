#pragma once
// The changes of Korean place names since July 2015, read backwards: what an address writes
// after a change and what the place was called before it. Generated from the official change
// list by scripts/makePlaceChanges.py; both tables are sorted newest first.

#include <span>

#include "base/text.h"

namespace mailora {

enum class PlaceChangeKind {
    districtRenamed,
    districtAbolished,  // a city's districts gone: its dongs written under the city
    districtCreated,    // new districts: dongs written under a district the book does not know
    countyMoved,        // a county moved to another province
    townshipRaised,     // 면 → 읍
    townshipRenamed,
    villageToDong,  // a township's village made a dong of the city
    dongRenamed,
};

// A province renamed, or made of several: then one row per district of each part.
struct ProvinceChange {
    int date;  // effective, as YYYYMMDD
    TextView newName;
    TextView oldName;
    TextView oldAbbreviation;  // the book's two characters
    TextView district;         // empty: the whole province
};

// One place as a newer and as an older name. The province is the book's abbreviation; an empty
// town or village on the newer side stands for every one, and is then kept as written.
struct PlaceChange {
    int date;
    PlaceChangeKind kind;
    TextView newProvince, newDistrict, newTown, newVillage;
    TextView oldProvince, oldDistrict, oldTown, oldVillage;
};

std::span<const ProvinceChange> provinceChanges();
std::span<const PlaceChange> placeChanges();

}  // namespace mailora
