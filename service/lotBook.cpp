#include "service/lotBook.h"

#include <algorithm>

#include "engine/cleanup.h"
#include "engine/rules/readBookNames.h"
#include "service/districtMatch.h"

namespace mailora {
namespace {

// Empty fields are kept, so a field's index stays its meaning: "a^^b" gives three fields, and an
// empty record gives one empty field.
std::vector<Text> fieldsOf(const Text& record) {
    std::vector<Text> fields;
    size_t start = 0;
    for (size_t caret; (caret = record.find(u'^', start)) != Text::npos; start = caret + 1) {
        fields.push_back(record.substr(start, caret - start));
    }
    fields.push_back(record.substr(start));
    return fields;
}

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A dong's name without its 동 and the number before it (쌍문2동 and 쌍문동 give 쌍문); empty for
// a name that does not end in 동.
Text stemOf(TextView town) {
    if (town.size() < 2 || town.back() != u'동') return {};
    size_t n = town.size() - 1;
    while (n > 0 && isAsciiDigit(town[n - 1])) --n;
    return Text(town.substr(0, n));
}

// 이호2동 written as the book writes some numbered dongs: 이호이동 (1 to 3 only); empty for a
// name of another form.
Text numberedInWords(TextView town) {
    if (town.size() < 3 || town.back() != u'동') return {};
    const char16_t digit = town[town.size() - 2];
    // Only a single digit from 1 to 3 is reworded. A second digit before it, as in 12동, rules the
    // name out, since rewording only the last digit would name another dong.
    if (digit < u'1' || digit > u'3' || isAsciiDigit(town[town.size() - 3])) return {};
    constexpr char16_t words[] = {u'일', u'이', u'삼'};
    return normalizeBookLine(Text(town.substr(0, town.size() - 2)) + words[digit - u'1'] + u"동");
}

// Compares main numbers only and ignores sub-numbers; a mountain lot never matches an ordinary
// range, or the reverse.
bool coversMain(const LotRange& range, const Lot& lot) {
    return range.mountain == lot.mountain && range.startMain <= lot.main &&
           lot.main <= range.endMain;
}

// A building field of "0" or "1" is treated as a flag, not a name; searching for it would hit
// building names that merely contain that digit.
bool isMountainFlag(TextView building) {
    return building == u"0" || building == u"1";
}

}  // namespace

LotBook::LotBook(const PostcodeBook& book) : bookDate_(bookDateOf(book.dataDate)) {
    for (const Text& text : book.records) {
        const std::vector<Text> f = fieldsOf(text);
        // Fields up to index 6 are read below, so a shorter record is skipped.
        if (f.size() < 7) continue;
        // A post-office box record (사서함) gets no range, so its numbers are never taken for lot
        // numbers, and it does not count as a general record either.
        const bool box = f[3].find(u"사서함") != Text::npos || f[4] == u"사서함";
        // Positions are stored rather than pointers, because records_ moves its elements as it
        // grows. They are added in ascending order, which keeps each index list in book order.
        const int at = static_cast<int>(records_.size());
        records_.push_back({.postcode = f[0],
                            .province = f[1],
                            .district = f[2],
                            .town = f[3],
                            .village = f[4],
                            .building = f[6],
                            .range = box ? std::nullopt : parseLotRange(f[5]),
                            .general = !box && f[5].empty() && f[6].empty()});
        if (!f[3].empty()) byTown_[f[3]].push_back(at);
        if (!f[4].empty()) byVillage_[f[4]].push_back(at);
    }
}

// The town is not checked here; the caller's position list settles it. Despite its name,
// anyVillage accepts only records without a village, not those of every village.
bool LotBook::placeMatches(const Record& r, const LotQuery& q, bool anyVillage) const {
    return (q.province.empty() || r.province == q.province) &&
           districtMatches(r.district, q.district) &&
           (anyVillage ? r.village.empty() : r.village == q.village);
}

bool LotBook::spansDistricts(const std::vector<int>& positions, const LotQuery& q) const {
    const Record* seen = nullptr;
    for (int i : positions) {
        const Record& r = records_[i];
        if (!q.province.empty() && r.province != q.province) continue;
        if (!seen) seen = &r;
        // The province is compared too, so districts of the same name in two provinces count as
        // different.
        if (r.province != seen->province || r.district != seen->district) return true;
    }
    return false;
}

Text LotBook::soleDistrictOf(const std::vector<int>& positions, const LotQuery& q) const {
    for (int i : positions) {
        const Record& r = records_[i];
        if (q.province.empty() || r.province == q.province) return r.district;
    }
    return {};
}

std::vector<int> LotBook::siblingsOf(const Text& town) const {
    const Text stem = stemOf(town);
    if (stem.empty()) return {};
    std::vector<int> numbered, prefixed;
    // In the ordered map the names that begin with the stem stand together, so the walk starts at
    // the first and stops at the first name without it.
    for (auto it = byTown_.lower_bound(stem); it != byTown_.end() && it->first.starts_with(stem);
         ++it) {
        if (it->first == town || stemOf(it->first).empty()) continue;
        // For 작전동 the stem is 작전: 작전1동 has the same stem and goes to numbered, while 작전서운동 has a
        // longer one and goes to prefixed. With a one-character stem the prefix says too little,
        // so only numbered dongs count.
        if (stemOf(it->first) == stem) {
            numbered.insert(numbered.end(), it->second.begin(), it->second.end());
        } else if (stem.size() >= 2) {
            prefixed.insert(prefixed.end(), it->second.begin(), it->second.end());
        }
    }
    // The map was walked in name order; sorting the positions restores book order within each
    // group. Numbered dongs stay ahead of prefixed ones.
    std::sort(numbered.begin(), numbered.end());
    std::sort(prefixed.begin(), prefixed.end());
    numbered.insert(numbered.end(), prefixed.begin(), prefixed.end());
    return numbered;
}

bool LotBook::files(const PlaceName& p) const {
    auto fits = [&](const Record& r) {
        return (p.province.empty() || r.province == p.province) &&
               districtMatches(r.district, p.district) &&
               (p.village.empty() || r.village == p.village);
    };
    if (!p.town.empty()) {
        const auto found = byTown_.find(p.town);
        if (found == byTown_.end()) return false;
        return std::ranges::any_of(found->second, [&](int i) { return fits(records_[i]); });
    }
    // Without a town the district must equal the record's whole field, and an empty district
    // matches nothing. The exact test comes on top of fits, which also takes a district as
    // districtMatches reads it.
    return std::ranges::any_of(records_, [&](const Record& r) {
        return !r.district.empty() && r.district == p.district && fits(r);
    });
}

LotQuery LotBook::inBookNames(const LotQuery& query) const {
    const BookKnows knows = [this](const PlaceName& p) { return files(p); };
    LotQuery q = query;
    // The province is settled first because the reading of the whole place starts from it. When
    // that reading returns nothing, only the province may differ from the query.
    q.province = bookProvince(q.province, q.district, bookDate_, knows);
    PlaceName place{q.province, q.district, q.town, q.village};
    if (readInBookNames(place, bookDate_, knows).empty()) return q;
    q.province = place.province;
    q.district = place.district;
    q.town = place.town;
    q.village = place.village;
    return q;
}

Text LotBook::postcodeOf(const LotQuery& asked) const {
    // The book's lines were loaded in their normalised spelling (오라일동 as 오라1동).
    LotQuery q = inBookNames(asked);
    q.town = normalizeBookLine(q.town);
    q.village = normalizeBookLine(q.village);
    // A dong the book files with a Hangul numeral (이호이동), asked with a digit (이호2동).
    if (!byTown_.contains(q.town)) {
        const Text inWords = numberedInWords(q.town);
        if (!inWords.empty() && byTown_.contains(inWords)) q.town = inWords;
    }
    std::vector<int> own;
    if (!q.town.empty()) {
        const auto found = byTown_.find(q.town);
        if (found != byTown_.end()) own = found->second;
    } else if (const auto found = byVillage_.find(q.village); found != byVillage_.end()) {
        own = found->second;
    }
    // Without a district, a place the book files in several districts is not decided by the
    // request: answering the first district's code would be a guess. A place filed in one
    // district is read there only: its sibling dongs elsewhere are other places.
    if (q.district.empty() && spansDistricts(own, q)) return {};
    bool districtFilled = false;  // 세종 files its towns without one: nothing to fill there
    if (q.district.empty()) {
        q.district = soleDistrictOf(own, q);
        districtFilled = !q.district.empty();
    }
    const std::vector<int> siblings = q.town.empty() ? std::vector<int>() : siblingsOf(q.town);
    const std::vector<int>* places[] = {&own, &siblings};

    auto first = [&](auto fits) -> const Record* {
        for (const std::vector<int>* positions : places)
            for (int i : *positions)
                if (fits(records_[i])) return &records_[i];
        return nullptr;
    };
    auto firstIn = [&](const std::vector<int>& positions, auto fits) -> const Record* {
        for (int i : positions)
            if (fits(records_[i])) return &records_[i];
        return nullptr;
    };

    const Lot lot = lotOf((q.mountain ? Text(u"산") : Text()) + q.mainNumber, q.subNumber);
    const Record* r = nullptr;
    if (!q.building.empty() && !isMountainFlag(q.building)) {
        r = first([&](const Record& c) {
            return !c.building.empty() && c.building.find(q.building) != Text::npos &&
                   placeMatches(c, q);
        });
    }
    // A range that names sub-numbers is the more specific one (27-(8) within 27).
    auto coveringWithSub = [&](const Record& c) {
        return c.range && c.range->hasSub && placeMatches(c, q) && rangeCovers(*c.range, lot);
    };
    auto covering = [&](const Record& c) {
        return c.range && placeMatches(c, q) && rangeCovers(*c.range, lot);
    };
    for (const std::vector<int>* positions : places) {
        if (!r) r = firstIn(*positions, coveringWithSub);
        if (!r) r = firstIn(*positions, covering);
    }
    if (!r && lot.sub == 0) {
        r = first([&](const Record& c) {
            return c.range && c.range->hasSub && placeMatches(c, q) && coversMain(*c.range, lot);
        });
    }
    // A lot that no range of the place holds, asked without a district, is left to the local
    // reading, which answers the place's own record and marks the row as read tolerantly. A
    // place without ranges has one postcode for every lot: its own record answers.
    const bool hasRanges =
        std::ranges::any_of(own, [&](int i) { return records_[i].range.has_value(); });
    if (!r && districtFilled && hasRanges && !q.mainNumber.empty()) return {};
    if (!r) r = firstIn(own, [&](const Record& c) { return c.general && placeMatches(c, q); });
    if (!r && !q.village.empty()) {
        // A village the book does not list: the town's own general record.
        r = firstIn(own, [&](const Record& c) { return c.general && placeMatches(c, q, true); });
    }
    if (!r) r = firstIn(siblings, [&](const Record& c) { return c.general && placeMatches(c, q); });
    return r ? r->postcode : Text();
}

}  // namespace mailora
