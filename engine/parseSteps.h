#pragma once
// Steps of reading villages, lot numbers and buildings that the first and the second parse share.

#include "engine/addressTokens.h"

namespace mailora {

// A village glued to its number (성내리12) is cut after its 리: the village is stored and word
// keeps the number. Returns false when the word has no such form.
bool splitGluedVillage(Text& word, AddressTokens& tokens);

// A lone 산 written apart from its number (산 12-3) takes the word after it. Returns whether it
// did, so that the caller passes over that word.
bool joinLoneMountain(Text& word, TextView next);

// A mountain lot: 산 and then a character at most "9" (산12).
bool isMountainLot(TextView word);

// A lot number marked by "-" or 번지 (317-12, 317번지12): the main number before the mark and the
// sub-number after it. Returns false, setting nothing, when the word has no mark.
bool readMarkedLot(TextView word, AddressTokens& tokens);

// The sub-number from the word after a lot number (317 12, 317 12호) when that word can give one.
// Returns whether it did, so that the caller passes over that word.
bool takeSubNumber(TextView next, AddressTokens& tokens);

// A lot word cut to its first parcel, when it lists several or adds a note: 512,513번지 gives
// 512, 88외 gives 88, 27-3외1필지 gives 27-3, 1300. gives 1300. Returns whether it cut anything.
bool cutToFirstParcel(Text& word);

// A word after a lot that lists more parcels, rooms or floors (외, 3필지, 외1필지, 201,202호,
// 2,3,4층): it names no lot and no building.
bool isParcelNote(TextView word);

// A block or lot of a land-readjustment district (12블럭, 3롯트): no lot number of the book.
bool isLandBlockWord(TextView word);

// The last touches to the building: a trailing "A" after Hangul is an apartment, and a block
// written after a dash in the building (…3-101) becomes the block when none is known.
void finishBuilding(AddressTokens& tokens);

}  // namespace mailora
