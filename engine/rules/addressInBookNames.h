#pragma once
// The step that reads an address written in today's place names in the book's names, before the
// engine tokenises it: the province, district, town and village words are rewritten where the
// table of place-name changes since the book's data date says so.

#include <optional>

#include "engine/bookSearch.h"

namespace mailora {

// The address with its place words in the book's names, and in notice the book's name of what
// changed; nothing when the address names no newer place (notice is then empty).
std::optional<Text> addressInBookNames(TextView address, const BookSearch& search, Text& notice);

}  // namespace mailora
