#pragma once
// Buildings whose blocks are named by letters (상가 A동, 삼호가든 가동): a later word beginning
// with such a letter is the block.

#include "base/text.h"

namespace mailora {

// Whether word, read after building under key, names a block by a listed letter.
bool namesLetteredBlock(TextView word, TextView building, TextView key);

}  // namespace mailora
