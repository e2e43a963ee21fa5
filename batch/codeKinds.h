#pragma once
// Which kind of postcode a row has: today's 5-digit code (구역번호) or a 2015 6-digit one from the
// book. While a store of today's codes exists, a row filled with a 6-digit code says so on its
// postcode cell; a typed 5-digit code is judged only by today's codes.

#include <map>

#include "base/text.h"
#include "sheet/sheetHost.h"

namespace mailora {

// The note on a postcode cell that holds a 2015 code while today's codes are at hand.
inline constexpr char16_t sixDigitNote[] = u"2015년 6자리 우편번호";

enum class CodeKind { none, today, book };

// "06303" is today's; "135-994" or "135994" the book's; anything else neither.
CodeKind codeKind(TextView postcode);

// Notes a 6-digit postcode on its cell (below a note already there), or takes the note off a cell
// that now holds today's code; a note of the user's stays as it was.
void noteCodeKind(SheetHost& host, Cell cell, CodeKind kind);

// The same for the rows of a postcode column at once, by row: the notes are read in one go and
// only the notes that change are written, in one go.
void noteCodeKinds(SheetHost& host, ColumnCode column, const std::map<int, CodeKind>& kinds);

}  // namespace mailora
