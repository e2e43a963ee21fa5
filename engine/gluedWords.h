#pragma once
// The forms office lists write an address in, brought to the words the rules read: parts glued
// together (대구광역시수성구, 고양시덕양구, 남동구구월동, 함안군가야읍말산리35-2), a metropolitan
// city's township without its county (울산광역시 온산읍), a township written with blanks inside
// (화순군 동 면).

#include "base/text.h"

namespace mailora {

// The line with those parts written apart, the county put in and the township joined; the line
// unchanged when it has none of them.
Text separateGluedWords(TextView line);

}  // namespace mailora
