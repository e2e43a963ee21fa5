#pragma once
// The store's answer for what the engine made of an address: a road or lot request (the place, the
// road or village and the numbers), an administrative dong read as the legal dongs its buildings
// carry, or a building named with its district. Every front end asks the store through these, so
// that the fill, the lookup tool and the local services decide a row alike.

#include "engine/addressRequest.h"
#include "engine/addressTokens.h"
#include "today/todayStore.h"

namespace mailora::today {

// A road request by its road-name address; a lot request by its lot, the town read as an
// administrative dong when no legal dong of that name answers.
TodayAnswer answerRequest(TodayStore& store, const AddressRequest& request);

// A row the engine matches locally that names a building: the building by its name within the
// district and town (the tokens carry the book's town, without its 동).
TodayAnswer answerBuildingName(TodayStore& store, const AddressTokens& tokens);

}  // namespace mailora::today
