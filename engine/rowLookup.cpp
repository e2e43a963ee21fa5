#include "engine/rowLookup.h"

#include "engine/bookFields.h"
#include "engine/matcher.h"
#include "engine/placeNamed.h"
#include "engine/provinces.h"
#include "engine/rules/addressInBookNames.h"
#include "engine/secondParse.h"

namespace mailora {
namespace {

// The province a record is filed under: its second "^"-separated field.
TextView recordProvince(TextView record) {
    size_t first = record.find(bookFieldSeparator);
    if (first == TextView::npos) return {};
    size_t second = record.find(bookFieldSeparator, first + 1);
    return record.substr(first + 1, second == TextView::npos ? TextView::npos : second - first - 1);
}

// A match filed under another province than the one the address names is not a result: it came
// from words that happen to occur elsewhere in the country.
MatchResult withinNamedProvince(MatchResult r, const AddressTokens& tokens) {
    Text named = tokens.province();
    std::erase(named, bookFieldSeparator);
    if (r.found() && isProvinceAbbreviation(named) && recordProvince(r.record) != named)
        return MatchResult();
    return r;
}

// Whether the book files the town under the city: a record with both fields side by side.
TownFiled townFiledIn(const BookSearch& search) {
    return [&search](TextView city, TextView town) {
        bool found = false;
        search.forEachContaining(recordFields({{}, city, town, {}}), [&](int, const Text&) {
            found = true;
            return false;
        });
        return found;
    };
}

// The particle "로" after a word ending in a vowel or ㄹ, "으로" after any other final consonant.
Text directionParticle(TextView word) {
    if (word.empty()) return u"로";
    const char16_t last = word.back();
    if (last < 0xac00 || last > 0xd7a3) return u"로";
    const int finalConsonant = (last - 0xac00) % 28;
    return finalConsonant == 0 || finalConsonant == 8 ? u"로" : u"으로";
}

}  // namespace

Text bookNameNote(TextView bookName, TextView dataDate) {
    const Text year = dataDate.size() >= 4 ? Text(dataDate.substr(0, 4)) + u"년 " : Text();
    return year + bookNameNoteStem + Text(bookName) + directionParticle(bookName) + bookNameNoteEnd;
}

RowOutcome lookUpRow(TextView address, AddressTokens& tokens, SearchContext& context, Pass pass,
                     int row) {
    tokens = AddressTokens();
    RowOutcome out;
    // A place written in a name newer than the book is read in the book's name. The address is
    // right as the user wrote it: the row is not marked renamed, a note says how the book files it.
    Text bookNotice;
    const std::optional<Text> renamed = addressInBookNames(address, context.search, bookNotice);
    const TextView bookAddress = renamed ? TextView(*renamed) : address;
    if (!bookNotice.empty()) {
        out.bookName = bookNotice;
        out.addressNote = bookNameNote(bookNotice, context.search.book().dataDate);
    }
    out.route = tokenise(bookAddress, tokens, pass, townFiledIn(context.search));
    switch (out.route) {
        case Route::skipped:
            return out;
        case Route::road:
        case Route::lot:
            out.request = requestFor(
                row, tokens,
                out.route == Route::road ? AddressRequest::Kind::road : AddressRequest::Kind::lot);
            return out;
        case Route::box:
        case Route::local:
            break;
    }
    // A building or block without its place matches records all over the country: no answer.
    if (out.route == Route::local && !namesAPlace(bookAddress, context)) {
        out.clearPostcode = true;
        out.mark = mark::notFound;
        out.status = numberText(out.mark);
        return out;
    }

    // A lot the service found in no range of a town written without its district: the town's
    // own record stands in for the lot's, a tolerant reading.
    const bool lotWithoutDistrict = pass == Pass::second && !tokens.clearedMainNumber.empty() &&
                                    !tokens.searchKey().hasBoundary();
    MatchResult r = withinNamedProvince(matchAddress(tokens, context), tokens);
    if (r.found() && (r.tolerant || lotWithoutDistrict)) out.mark = mark::secondParse;
    if (!r.found() && out.route == Route::local) {
        out.mark = mark::secondParse;
        r = withinNamedProvince(secondParseAndMatch(tokens, context), tokens);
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
    if (out.mark != 0 && out.status.empty()) out.status = statusText(out.mark);
    return out;
}

}  // namespace mailora
