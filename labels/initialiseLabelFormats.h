#pragma once
// Fills the label format table from the built-in formats and the records stored in the registry,
// once per state; sets the wrapped-line gap on every call (each engine object's creation).

#include "labels/labelEngineState.h"

namespace mailora::labels {

// A stored record that cannot be read (not 57 fields, a number that is not one, a name that is
// not "C×R …" with at most 24 labels) is left in the registry untouched and the slot keeps what
// it had, with a warning. Failures of the registry store itself reach the caller.
void initialiseLabelFormats(LabelEngineState& state);

}  // namespace mailora::labels
