#pragma once
// The field separator of the postcode book's records, and the needles built with it.

#include <initializer_list>

#include "base/text.h"

namespace mailora {

// The separator between the fields of a book record (100-011^서울^중구^충무로1가^^^^), and the
// boundary between the fields of a search key, which the book is searched with.
inline constexpr char16_t bookFieldSeparator = u'^';
inline constexpr char16_t bookFieldSeparatorText[] = {bookFieldSeparator, u'\0'};

// Needles into a record's fields: a whole field (^name^), a field's start (^name), a field's end
// (name^), and fields in a row joined by the separator.
Text fieldNeedle(TextView field);
Text fieldStartNeedle(TextView start);
Text fieldEndNeedle(TextView end);
Text recordFields(std::initializer_list<TextView> fields);

}  // namespace mailora
