#pragma once
// The road table the local address service reads with a postcode book: the one rule every front
// end follows.

#include <QString>

namespace mailora {

inline constexpr char roadTableFileName[] = "roads-seoul.tsv";

// roads-seoul.tsv beside the book's folder (the shipped data and the shared data keep the book
// in a folder of its own next to the table) when there is one there, else the shipped table.
QString roadTableFor(const QString& bookFolder, const QString& shippedTable);

}  // namespace mailora
