#pragma once
// Face names of Windows fonts that label formats name, mapped to fonts this system has (Nanum for
// Korean faces), so that labels keep their look and print Hangul with real glyphs.

namespace mailora::labels {

// Registers the substitutions with Qt's font matching; safe to call more than once.
void installLabelFontSubstitutions();

}  // namespace mailora::labels
