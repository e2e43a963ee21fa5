#pragma once
// Turns one cleaned address line into AddressTokens and decides where the row goes: the local
// match (post-office boxes and addresses without a lot number) or a request to the online
// service (road-name addresses and lot numbers).

#include <functional>

#include "engine/addressRequest.h"
#include "engine/addressTokens.h"

namespace mailora {

enum class Route {
    box,      // a post-office box: local match
    local,    // no lot number: local match
    road,     // a road-name address: road request
    lot,      // a lot number: lot request
    skipped,  // a road-name address in the second pass: left alone
};

enum class Pass { first, second };

// The clean-up a worksheet row's address gets before tokenising: trimmed address, a space,
// trimmed detail; "?" as blanks; upper case; a period after a number dropped; trimmed;
// cleanAddressText; glued parts written apart (separateGluedWords).
Text prepareRowAddress(TextView address, TextView detail);

// Whether the book files a town (읍, 면 or 동) under a city (화성시, 남양읍).
using TownFiled = std::function<bool(TextView city, TextView town)>;

// Tokenises a prepared address line into tokens (which the caller has cleared) and routes it.
// In the second pass building and mainNumber are cleared before routing and road-name addresses
// are skipped. filed, when given, tells which names the book itself files: a township whose
// villages were once the city's dongs is read so only where the book does not file the
// township (an older book files the dongs, a newer one the township again).
Route tokenise(TextView address, AddressTokens& tokens, Pass pass = Pass::first,
               const TownFiled& filed = {});

// The address service's request for the row: a lot request splits the search key into district
// and town, drops a mountain lot's 산 into the building flag and adds its completeness code.
AddressRequest requestFor(int row, const AddressTokens& tokens, AddressRequest::Kind kind);

// The seven classified fields joined by "|", as the diagnostics show them.
Text fieldsText(const AddressTokens& tokens);

const char* routeName(Route route);

}  // namespace mailora
