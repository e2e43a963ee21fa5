#pragma once
// The step that reads an address written in today's place names in the book's names, before the
// engine tokenises it: the province, district, town and village words are rewritten where the
// table of place-name changes since the book's data date says so.

#include "engine/bookSearch.h"

namespace mailora {

// The address with its place words in the book's names; notice receives the book's name of what
// changed, and stays empty when nothing did.
Text addressInBookNames(TextView address, const BookSearch& search, Text& notice);

}  // namespace mailora
