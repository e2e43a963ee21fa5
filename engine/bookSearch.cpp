/*
 * Finds the records of a postcode book that contain a text, either by testing record after record
 * or through posting lists built once in the BookIndex constructor. The constructor numbers the
 * characters, lays the character and pair ids of all records end to end, and has fillPostings turn
 * them into offset and posting arrays. A query picks short lists from these arrays and reads the
 * record text to confirm a match where the lists alone do not prove it. The lists hold record
 * numbers, not text, so the book must stay alive and unchanged while an index on it is in use.
 */
#include "engine/bookSearch.h"

namespace mailora {

std::vector<int> BookSearch::recordsContaining(TextView needle) const {
    std::vector<int> found;
    forEachContaining(needle, [&](int n, const Text&) {
        found.push_back(n);
        return true;
    });
    return found;
}

void LinearScan::forEachContaining(TextView needle, const Visitor& visit) const {
    const PostcodeBook& b = book();
    // The substring test comes first, so visit sees matching records only, and its false ends the
    // scan.
    for (int i = 1; i <= b.count(); ++i)
        if (contains(b.record(i), needle) && !visit(i, b.record(i))) return;
}

namespace {

// Builds compressed posting lists from the key ids of all records laid end to end (recordEnds[r]
// is where record r + 1 ends); every key's list holds each record number once, ascending.
void fillPostings(const std::vector<uint32_t>& keyIds, const std::vector<uint32_t>& recordEnds,
                  size_t keyCount, std::vector<uint32_t>& offsets, std::vector<int32_t>& postings) {
    // The last record seen beside the key's count (later its write cursor): one cache line
    // per key visit.
    struct Slot {
        // Zero can mean "no record yet" because record numbers start at 1.
        int32_t lastRecord = 0;
        uint32_t n = 0;
    };
    std::vector<Slot> keys(keyCount);
    size_t pos = 0;
    for (size_t r = 0; r < recordEnds.size(); ++r) {
        const int32_t recordNumber = static_cast<int32_t>(r + 1);
        for (; pos < recordEnds[r]; ++pos) {
            Slot& s = keys[keyIds[pos]];
            // A key repeated within one record counts once. Comparing with the last record is
            // enough, since the ids of a record lie together.
            if (s.lastRecord != recordNumber) s.lastRecord = recordNumber, ++s.n;
        }
    }
    offsets.resize(keyCount + 1);
    offsets[0] = 0;
    for (size_t k = 0; k < keyCount; ++k) {
        // Running sums turn counts into list starts: counts 2, 0, 3 give offsets 0, 2, 2, 5, so an
        // empty list has equal start and end.
        offsets[k + 1] = offsets[k] + keys[k].n;
        // lastRecord must go back to 0: a key found only in record 5 would otherwise still show 5
        // and be skipped by the writing pass.
        keys[k] = {0, offsets[k]};
    }
    postings.resize(offsets[keyCount]);
    pos = 0;
    for (size_t r = 0; r < recordEnds.size(); ++r) {
        const int32_t recordNumber = static_cast<int32_t>(r + 1);
        for (; pos < recordEnds[r]; ++pos) {
            Slot& s = keys[keyIds[pos]];
            if (s.lastRecord != recordNumber)
                s.lastRecord = recordNumber, postings[s.n++] = recordNumber;
        }
    }
}

}  // namespace

BookIndex::BookIndex(const PostcodeBook& book) : BookSearch(book), charId_(65536, 0) {
    size_t totalChars = 0;
    for (const Text& r : book.records) {
        totalChars += r.size();
        // Ids follow first appearance and start at 1, leaving 0 for characters not in the book.
        for (char16_t c : r)
            if (charId_[c] == 0) charId_[c] = static_cast<uint16_t>(++charCount_);
    }

    // Every pair has its own list while they fit in maxPairSlots; beyond that, pairs share
    // hashed lists and the substring check that every query makes keeps the answers exact.
    const uint64_t pairs = uint64_t(charCount_) * charCount_;
    // The limit is 4,194,304 slots, so up to 2,048 distinct characters get exact pair lists; 2,049
    // need 4,198,401 and switch to hashing.
    exactPairs_ = pairs <= maxPairSlots;
    pairSlots_ = exactPairs_ ? static_cast<uint32_t>(pairs) : maxPairSlots;

    std::vector<uint32_t> charIds, pairIds, charEnds, pairEnds;
    charIds.reserve(totalChars);
    pairIds.reserve(totalChars);
    charEnds.reserve(book.records.size());
    pairEnds.reserve(book.records.size());
    for (const Text& r : book.records) {
        for (size_t i = 0; i < r.size(); ++i) {
            charIds.push_back(charId_[r[i]] - 1u);
            // Pairs are formed inside one record only, so no pair joins the end of one record to
            // the start of the next.
            if (i > 0) pairIds.push_back(pairSlot(charId_[r[i - 1]], charId_[r[i]]));
        }
        charEnds.push_back(static_cast<uint32_t>(charIds.size()));
        pairEnds.push_back(static_cast<uint32_t>(pairIds.size()));
    }
    fillPostings(charIds, charEnds, charCount_, charOffsets_, charPostings_);
    fillPostings(pairIds, pairEnds, pairSlots_, pairOffsets_, pairPostings_);
}

uint32_t BookIndex::pairSlot(uint32_t ia, uint32_t ib) const {
    // With 3 characters, ids 2 and 3 give 1 * 3 + 2 = 5 among slots 0 to 8. Building and querying
    // both come through here, so a pair meets its own list even when hashed.
    uint64_t dense = uint64_t(ia - 1) * charCount_ + (ib - 1);
    if (exactPairs_) return static_cast<uint32_t>(dense);
    return static_cast<uint32_t>((dense * 0x9E3779B97F4A7C15ull) >> 32) % pairSlots_;
}

BookIndex::Postings BookIndex::charPostings(char16_t c) const {
    uint32_t id = charId_[c];
    if (id == 0) return {};
    return {charPostings_.data() + charOffsets_[id - 1], charPostings_.data() + charOffsets_[id]};
}

BookIndex::Postings BookIndex::pairPostings(char16_t a, char16_t b) const {
    uint32_t ia = charId_[a], ib = charId_[b];
    if (ia == 0 || ib == 0) return {};
    uint32_t k = pairSlot(ia, ib);
    return {pairPostings_.data() + pairOffsets_[k], pairPostings_.data() + pairOffsets_[k + 1]};
}

void BookIndex::forEachContaining(TextView needle, const Visitor& visit) const {
    const PostcodeBook& b = book();
    if (needle.empty()) {
        for (int i = 1; i <= b.count(); ++i)
            if (!visit(i, b.record(i))) return;
        return;
    }
    if (needle.size() == 1) {
        // A single character has no pair, but its own list is exact and needs no substring check.
        Postings p = charPostings(needle[0]);
        for (const int32_t* r = p.begin; r != p.end; ++r)
            if (!visit(*r, b.record(*r))) return;
        return;
    }
    // The two shortest pair lists; any record holding the needle is in both.
    Postings first, second;
    bool haveSecond = false;
    for (size_t i = 1; i < needle.size(); ++i) {
        Postings p = pairPostings(needle[i - 1], needle[i]);
        // An empty list, shared or not, proves that no record holds this pair, hence none holds
        // the needle.
        if (p.size() == 0) return;
        if (first.begin == nullptr || p.size() < first.size()) {
            // List sizes 9, 4, 6 go as follows: 9 becomes first, 4 replaces it and moves 9 to
            // second, then 6 replaces 9. Equal begin pointers mean the same list, from a repeated
            // or colliding pair, which would narrow nothing as second.
            if (first.begin != nullptr && first.begin != p.begin) {
                second = first;
                haveSecond = true;
            }
            first = p;
        } else if (p.begin != first.begin && (!haveSecond || p.size() < second.size())) {
            second = p;
            haveSecond = true;
        }
    }
    // An exact list for a two-character needle is already the answer. Longer needles need the
    // check, since a record may hold "AB" and "BC" apart without holding "ABC".
    const bool exact = needle.size() == 2 && exactPairs_;
    const int32_t* s = haveSecond ? second.begin : nullptr;
    for (const int32_t* r = first.begin; r != first.end; ++r) {
        if (haveSecond) {
            while (s != second.end && *s < *r) ++s;
            // Both lists ascend, so s never moves back, and once second is used up no later record
            // can be in both. With 3, 7, 12 against 1, 3, 8, 12, record 3 matches, 7 is skipped
            // and 12 matches.
            if (s == second.end) return;
            if (*s != *r) continue;
        }
        const Text& record = b.record(*r);
        if (!exact && !contains(record, needle)) continue;
        if (!visit(*r, record)) return;
    }
}

size_t BookIndex::memoryBytes() const {
    // Uses capacities, so reserved but unfilled space counts too; the book's own text is not
    // included.
    return charId_.capacity() * sizeof(uint16_t) + charOffsets_.capacity() * sizeof(uint32_t) +
           charPostings_.capacity() * sizeof(int32_t) + pairOffsets_.capacity() * sizeof(uint32_t) +
           pairPostings_.capacity() * sizeof(int32_t);
}

}  // namespace mailora
