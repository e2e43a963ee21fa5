/*
 * Filters text one UTF-16 unit at a time into a new string; surrogate halves lie above both
 * control ranges, so paired characters pass whole.
 */
#include "service/shownText.h"

namespace mailora {

QString withoutControls(const QString& text, bool keepLineBreaks) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        const bool lineBreak = u == u'\t' || u == u'\r' || u == u'\n';
        if (!control || (keepLineBreaks && lineBreak)) kept += c;
    }
    return kept;
}

}  // namespace mailora
