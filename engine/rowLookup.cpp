#include "engine/rowLookup.h"

#include "engine/matcher.h"
#include "engine/secondParse.h"

namespace mailora {

RowOutcome lookUpRow(TextView address, AddressTokens& tokens, SearchContext& context, Pass pass,
                     int row) {
    tokens = AddressTokens();
    RowOutcome out;
    out.route = tokenise(address, tokens, pass);
    switch (out.route) {
        case Route::skipped:
            return out;
        case Route::road:
        case Route::lot:
            out.request = buildRequestRecord(
                row, tokens, out.route == Route::road ? RequestKind::road : RequestKind::lot);
            return out;
        case Route::box:
        case Route::local:
            break;
    }

    MatchResult r = matchAddress(tokens, context);
    if (!r.found() && out.route == Route::local) {
        out.mark = mark::secondParse;
        r = secondParseAndMatch(tokens, context);
        if (!r.found()) {
            out.clearPostcode = true;
            out.mark = mark::notFound;
        } else if (r.approximate) {
            out.approximate = true;
            out.mark = mark::notFound;
        }
    }
    if (r.found()) {
        out.postcodeFound = true;
        out.postcode = r.postcode();
    }
    // A rename mark tells the user the place has a new name, over any other mark.
    if (tokens.changedFlag) {
        out.mark = mark::renamed;
        out.status = tokens.changeNotice;
        tokens.changeNotice.clear();
    }
    if (out.mark != 0 && out.status.empty()) out.status = numberText(out.mark);
    return out;
}

}  // namespace mailora
