#pragma once
// One address as the rules see it: the classified fields (search key, province, building, village
// or road, main and sub number, town or block), the words in order, and the per-row companions
// that the rename rules and the batch run read.

#include <array>

#include "base/text.h"
#include "engine/searchKey.h"

namespace mailora {

struct AddressTokens {
    // The words are numbered from firstWordSlot to lastSlot, after the seven classified fields.
    static constexpr int firstWordSlot = 7;
    static constexpr int lastSlot = 20;
    static constexpr int wordCount = lastSlot - firstWordSlot + 1;

    Text fullAddress;   // the cleaned address text before tokenising
    Text changeNotice;  // the new name of a renamed place; empty when none
    bool changedFlag = false;
    bool roadFlag = false;
    bool underground = false;  // a road-name address whose number follows 지하 (개포로 지하 420)
    int lastWord = 0;          // the number of the last word filled by the word split
    // The main number that the run's second pass clears before routing; the local match still
    // lets it choose among lot ranges.
    Text clearedMainNumber;
    // The address named a building when the match began (a retry clears the building).
    bool buildingNamed = false;
    // The match fell back to the place's own record because the book knows no building by the
    // name the address gives (a room, a floor, a person's name): a tolerant reading.
    bool buildingUnknown = false;

    SearchKey& searchKey() { return searchKey_; }
    Text& province() { return province_; }
    Text& building() { return building_; }
    Text& villageOrRoad() { return villageOrRoad_; }
    Text& mainNumber() { return mainNumber_; }
    Text& subNumber() { return subNumber_; }
    Text& townOrBlock() { return townOrBlock_; }
    // Word k, firstWordSlot <= k <= lastSlot; any other k throws std::out_of_range, so that no
    // rule reads a classified field as a word.
    Text& word(int k) { return words_.at(wordIndex(k)); }

    const SearchKey& searchKey() const { return searchKey_; }
    const Text& province() const { return province_; }
    const Text& building() const { return building_; }
    const Text& villageOrRoad() const { return villageOrRoad_; }
    const Text& mainNumber() const { return mainNumber_; }
    const Text& subNumber() const { return subNumber_; }
    const Text& townOrBlock() const { return townOrBlock_; }
    const Text& word(int k) const { return words_.at(wordIndex(k)); }

    // Word k, or empty text for a number outside the words the split filled.
    const Text& wordOrEmpty(int k) const {
        static const Text none;
        return k >= firstWordSlot && k <= lastWord ? word(k) : none;
    }

    // Empties the classified fields; the words stay.
    void clearFields() {
        searchKey_.clear();
        for (Text* field :
             {&province_, &building_, &villageOrRoad_, &mainNumber_, &subNumber_, &townOrBlock_})
            field->clear();
    }

    // The same classified fields and words.
    bool sameReading(const AddressTokens& other) const {
        return searchKey_ == other.searchKey_ && province_ == other.province_ &&
               building_ == other.building_ && villageOrRoad_ == other.villageOrRoad_ &&
               mainNumber_ == other.mainNumber_ && subNumber_ == other.subNumber_ &&
               townOrBlock_ == other.townOrBlock_ && words_ == other.words_;
    }

    // Marks a rename: the row is reported as changed, with notice as the new name when given.
    void markChanged(TextView notice = {}) {
        changedFlag = true;
        if (!notice.empty()) changeNotice = Text(notice);
    }

  private:
    // A k below firstWordSlot wraps round to a large index, which at() refuses.
    static size_t wordIndex(int k) { return static_cast<size_t>(k - firstWordSlot); }

    SearchKey searchKey_;
    Text province_;
    Text building_;
    Text villageOrRoad_;
    Text mainNumber_;
    Text subNumber_;
    Text townOrBlock_;
    std::array<Text, wordCount> words_;
};

}  // namespace mailora
