#pragma once
// The postcode-book records under consideration for one address, in book order. Filters compact
// the list in place; a filter that would keep nothing leaves the list as it was.

#include <vector>

#include "base/text.h"

namespace mailora {

class CandidateList {
  public:
    static constexpr int capacity = 1000;

    CandidateList() { items_.reserve(capacity); }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ >= capacity; }
    void clear() { count_ = 0; }

    // Appends a copy of a record; ignored when the list is full.
    void add(TextView record);

    // 1-based access, as the rules number candidates.
    Text& operator[](int i) { return items_[i - 1]; }
    const Text& operator[](int i) const { return items_[i - 1]; }
    const Text& last() const { return items_[count_ - 1]; }

    // Keeps the candidates for which keep(text) holds, in order. Returns the number kept; when it
    // is 0 the list is left unchanged.
    template <typename Pred>
    int keepIf(Pred keep) {
        // Only a kept candidate is swapped forward, so when none is kept nothing has moved.
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            if (!keep(static_cast<const Text&>(items_[i]))) continue;
            if (kept != i) items_[kept].swap(items_[i]);
            ++kept;
        }
        if (kept > 0) count_ = kept;
        return kept;
    }

    int keepContaining(TextView text) {
        return keepIf([text](const Text& c) { return contains(c, text); });
    }

    // Applies f to every candidate's text in place.
    template <typename F>
    void rewriteEach(F f) {
        for (int i = 0; i < count_; ++i) items_[i] = f(static_cast<const Text&>(items_[i]));
    }

  private:
    std::vector<Text> items_;  // slots beyond count_ keep their buffers for reuse
    int count_ = 0;
};

// The postcode of a book record: its text before the first "^".
Text postcodeOf(TextView record);

}  // namespace mailora
