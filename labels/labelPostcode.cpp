/*
 * Strips every dash first, so that input with and without dashes prints alike, then puts one back
 * where asked.
 */
#include "labels/labelPostcode.h"

#include <algorithm>

namespace mailora::labels {

QString printedPostcode(const QString& postcode, bool dash) {
    QString z = postcode;
    z.remove(QLatin1Char('-'));
    // Only the ASCII digits count, so 12345A stays without a dash.
    const bool sixDigits = z.size() == 6 && std::all_of(z.begin(), z.end(), [](QChar c) {
                               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                           });
    if (dash && sixDigits) z = z.left(3) + QLatin1Char('-') + z.mid(3);
    return z;
}

}  // namespace mailora::labels
