#pragma once
// The one question the matchers ask of the postcode book: which records contain a text, in book
// order. BookIndex answers it through posting lists; LinearScan is the plain reference.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/postcodeBook.h"

namespace mailora {

class BookSearch {
  public:
    // Receives the 1-based record number and its text; returns false to stop the scan.
    using Visitor = std::function<bool(int recordNumber, const Text& record)>;

    explicit BookSearch(const PostcodeBook& book) : book_(book) {}
    virtual ~BookSearch() = default;

    const PostcodeBook& book() const { return book_; }

    // Visits every record that contains needle as a substring, in book order, until visit
    // returns false. An empty needle is contained in every record.
    virtual void forEachContaining(TextView needle, const Visitor& visit) const = 0;

    std::vector<int> recordsContaining(TextView needle) const;

  private:
    const PostcodeBook& book_;
};

class LinearScan final : public BookSearch {
  public:
    using BookSearch::BookSearch;
    void forEachContaining(TextView needle, const Visitor& visit) const override;
};

// Posting lists of every character and every pair of adjacent characters. A query takes the two
// shortest lists of the needle's pairs, walks their intersection and verifies each record with a
// substring search, so it returns exactly what LinearScan returns. Characters get dense ids so
// that a pair's list is found by direct addressing.
class BookIndex final : public BookSearch {
  public:
    explicit BookIndex(const PostcodeBook& book);
    void forEachContaining(TextView needle, const Visitor& visit) const override;

    size_t memoryBytes() const;

  private:
    struct Postings {
        const int32_t* begin = nullptr;
        const int32_t* end = nullptr;
        size_t size() const { return static_cast<size_t>(end - begin); }
    };
    Postings charPostings(char16_t c) const;
    Postings pairPostings(char16_t a, char16_t b) const;
    uint32_t pairSlot(uint32_t idA, uint32_t idB) const;

    static constexpr uint32_t maxPairSlots = 1u << 22;

    std::vector<uint16_t> charId_;  // 0 for characters the book does not hold, else 1..n
    uint32_t charCount_ = 0;
    std::vector<uint32_t> charOffsets_;  // charCount_ + 1 offsets into charPostings_
    std::vector<int32_t> charPostings_;
    bool exactPairs_ = true;
    uint32_t pairSlots_ = 0;
    std::vector<uint32_t> pairOffsets_;  // pairSlots_ + 1 offsets into pairPostings_
    std::vector<int32_t> pairPostings_;
};

}  // namespace mailora
