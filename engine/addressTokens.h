#pragma once
// One address as the rules see it: 21 text slots (classified fields, then the words in order)
// and the per-row companions that the rename rules and the batch run read.

#include <array>

#include "base/text.h"

namespace mailora {

struct AddressTokens {
    static constexpr int firstWordSlot = 7;
    static constexpr int lastSlot = 20;

    std::array<Text, lastSlot + 1> slot;  // not "slots": Qt takes that name for a macro

    Text fullAddress;   // the cleaned address text before tokenising
    Text changeNotice;  // the new name of a renamed place; empty when none
    bool changedFlag = false;
    bool roadFlag = false;
    int lastWord = 0;  // the highest slot filled by the word split
    // The main number that the run's second pass clears before routing; the local match still
    // lets it choose among lot ranges.
    Text clearedMainNumber;
    // The address named a building when the match began (a retry clears the building).
    bool buildingNamed = false;
    // The match fell back to the place's own record because the book knows no building by the
    // name the address gives (a room, a floor, a person's name): a tolerant reading.
    bool buildingUnknown = false;

    Text& searchKey() { return slot[0]; }
    Text& province() { return slot[1]; }
    Text& building() { return slot[2]; }
    Text& villageOrRoad() { return slot[3]; }
    Text& mainNumber() { return slot[4]; }
    Text& subNumber() { return slot[5]; }
    Text& townOrBlock() { return slot[6]; }
    Text& word(int k) { return slot[k]; }

    const Text& searchKey() const { return slot[0]; }
    const Text& province() const { return slot[1]; }
    const Text& building() const { return slot[2]; }
    const Text& villageOrRoad() const { return slot[3]; }
    const Text& mainNumber() const { return slot[4]; }
    const Text& subNumber() const { return slot[5]; }
    const Text& townOrBlock() const { return slot[6]; }
    const Text& word(int k) const { return slot[k]; }

    // Word k, or empty text for a slot outside the words the split filled.
    const Text& wordOrEmpty(int k) const {
        static const Text none;
        return k >= firstWordSlot && k <= lastWord ? slot[k] : none;
    }

    // Marks a rename: the row is reported as changed, with notice as the new name when given.
    void markChanged(TextView notice = {}) {
        changedFlag = true;
        if (!notice.empty()) changeNotice = Text(notice);
    }
};

}  // namespace mailora
