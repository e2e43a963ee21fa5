#pragma once
// One address as the rules see it: 21 text slots (classified fields, then the words in order)
// and the per-row companions that the rename rules and the batch run read.

#include <array>

#include "engine/text.h"

namespace mailora {

struct AddressTokens {
    static constexpr int firstWordSlot = 7;
    static constexpr int lastSlot = 20;

    std::array<Text, lastSlot + 1> slots;

    Text fullAddress;   // the cleaned address text before tokenising
    Text changeNotice;  // the new name of a renamed place; empty when none
    bool changedFlag = false;
    bool roadFlag = false;
    int lastWord = 0;  // the highest slot filled by the word split

    Text& searchKey() { return slots[0]; }
    Text& province() { return slots[1]; }
    Text& building() { return slots[2]; }
    Text& villageOrRoad() { return slots[3]; }
    Text& mainNumber() { return slots[4]; }
    Text& subNumber() { return slots[5]; }
    Text& townOrBlock() { return slots[6]; }
    Text& word(int slot) { return slots[slot]; }

    const Text& searchKey() const { return slots[0]; }
    const Text& province() const { return slots[1]; }
    const Text& building() const { return slots[2]; }
    const Text& villageOrRoad() const { return slots[3]; }
    const Text& mainNumber() const { return slots[4]; }
    const Text& subNumber() const { return slots[5]; }
    const Text& townOrBlock() const { return slots[6]; }
    const Text& word(int slot) const { return slots[slot]; }

    // Marks a rename: the row is reported as changed, with notice as the new name when given.
    void markChanged(TextView notice = {}) {
        changedFlag = true;
        if (!notice.empty()) changeNotice = Text(notice);
    }
};

}  // namespace mailora
