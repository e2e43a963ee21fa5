#pragma once
// The postcode as a label prints it.

#include <QString>

namespace mailora::labels {

// The postcode without its dashes; with the dash option on, a six-digit code gets its dash back
// after the third digit (123-456). A five-digit code (03172) and anything else print as they
// are: no postcode of five digits is written with a dash.
QString printedPostcode(const QString& postcode, bool dash);

}  // namespace mailora::labels
