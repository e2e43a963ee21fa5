#include "engine/bookSearch.h"

#include <algorithm>
#include <unordered_map>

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
    for (int i = 1; i <= b.count(); ++i)
        if (contains(b.record(i), needle) && !visit(i, b.record(i))) return;
}

namespace {

inline uint32_t pairKey(char16_t a, char16_t b) { return (uint32_t(a) << 16) | b; }

// Builds compressed posting lists from the key ids of all records laid end to end (recordEnds[r]
// is where record r + 1 ends); every key's list holds each record number once, ascending.
void fillPostings(const std::vector<uint32_t>& keyIds, const std::vector<uint32_t>& recordEnds,
                  size_t keyCount, std::vector<uint32_t>& offsets, std::vector<int32_t>& postings) {
    std::vector<int32_t> lastRecord(keyCount, 0);
    std::vector<uint32_t> counts(keyCount, 0);
    size_t pos = 0;
    for (size_t r = 0; r < recordEnds.size(); ++r) {
        const int32_t recordNumber = static_cast<int32_t>(r + 1);
        for (; pos < recordEnds[r]; ++pos) {
            uint32_t id = keyIds[pos];
            if (lastRecord[id] != recordNumber) {
                lastRecord[id] = recordNumber;
                ++counts[id];
            }
        }
    }
    offsets.assign(keyCount + 1, 0);
    for (size_t k = 0; k < keyCount; ++k) offsets[k + 1] = offsets[k] + counts[k];
    postings.assign(offsets[keyCount], 0);
    std::vector<uint32_t> cursor(offsets.begin(), offsets.end() - 1);
    std::fill(lastRecord.begin(), lastRecord.end(), 0);
    pos = 0;
    for (size_t r = 0; r < recordEnds.size(); ++r) {
        const int32_t recordNumber = static_cast<int32_t>(r + 1);
        for (; pos < recordEnds[r]; ++pos) {
            uint32_t id = keyIds[pos];
            if (lastRecord[id] != recordNumber) {
                lastRecord[id] = recordNumber;
                postings[cursor[id]++] = recordNumber;
            }
        }
    }
}

}  // namespace

BookIndex::BookIndex(const PostcodeBook& book) : BookSearch(book) {
    size_t totalChars = 0;
    for (const Text& r : book.records) totalChars += r.size();

    // Characters are their own key ids.
    std::vector<uint32_t> charIds;
    std::vector<uint32_t> charEnds;
    charIds.reserve(totalChars);
    charEnds.reserve(book.records.size());
    for (const Text& r : book.records) {
        for (char16_t c : r) charIds.push_back(c);
        charEnds.push_back(static_cast<uint32_t>(charIds.size()));
    }
    fillPostings(charIds, charEnds, 65536, charOffsets_, charPostings_);

    // Pairs get dense ids in order of first sight, renumbered in key order afterwards.
    std::unordered_map<uint32_t, uint32_t> idOf;
    idOf.reserve(1 << 16);
    std::vector<uint32_t> pairIds;
    std::vector<uint32_t> pairEnds;
    std::vector<uint32_t> keyOfId;
    pairIds.reserve(totalChars);
    pairEnds.reserve(book.records.size());
    for (const Text& r : book.records) {
        for (size_t i = 1; i < r.size(); ++i) {
            uint32_t key = pairKey(r[i - 1], r[i]);
            auto [it, added] = idOf.try_emplace(key, static_cast<uint32_t>(keyOfId.size()));
            if (added) keyOfId.push_back(key);
            pairIds.push_back(it->second);
        }
        pairEnds.push_back(static_cast<uint32_t>(pairIds.size()));
    }
    std::vector<uint32_t> order(keyOfId.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return keyOfId[a] < keyOfId[b]; });
    std::vector<uint32_t> rank(order.size());
    pairKeys_.resize(order.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = i;
        pairKeys_[i] = keyOfId[order[i]];
    }
    for (uint32_t& id : pairIds) id = rank[id];
    fillPostings(pairIds, pairEnds, pairKeys_.size(), pairOffsets_, pairPostings_);
}

BookIndex::Postings BookIndex::charPostings(char16_t c) const {
    return {charPostings_.data() + charOffsets_[c], charPostings_.data() + charOffsets_[c + 1]};
}

BookIndex::Postings BookIndex::pairPostings(char16_t a, char16_t b) const {
    auto it = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), pairKey(a, b));
    if (it == pairKeys_.end() || *it != pairKey(a, b)) return {};
    size_t k = static_cast<size_t>(it - pairKeys_.begin());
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
        if (p.size() == 0) return;
        if (first.begin == nullptr || p.size() < first.size()) {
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
    const bool exact = needle.size() == 2;
    const int32_t* s = haveSecond ? second.begin : nullptr;
    for (const int32_t* r = first.begin; r != first.end; ++r) {
        if (haveSecond) {
            while (s != second.end && *s < *r) ++s;
            if (s == second.end) return;
            if (*s != *r) continue;
        }
        const Text& record = b.record(*r);
        if (!exact && !contains(record, needle)) continue;
        if (!visit(*r, record)) return;
    }
}

size_t BookIndex::memoryBytes() const {
    return charOffsets_.capacity() * sizeof(uint32_t) + charPostings_.capacity() * sizeof(int32_t) +
           pairKeys_.capacity() * sizeof(uint32_t) + pairOffsets_.capacity() * sizeof(uint32_t) +
           pairPostings_.capacity() * sizeof(int32_t);
}

}  // namespace mailora
