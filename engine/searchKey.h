#pragma once
// The search key of an address: its fields (district, town, and what an address writes beyond
// them), searched in the book in their joined form, the fields separated as a record's are. Every
// text that goes into a key is read field by field again, so a separator typed in an address acts
// as a field boundary.

#include <algorithm>
#include <cstddef>

#include "base/text.h"
#include "engine/bookFields.h"

namespace mailora {

class SearchKey {
  public:
    SearchKey() = default;
    // A key read from its joined form (a bare district is a key of one field).
    explicit SearchKey(TextView joined) : joined_(joined) {}
    // district then town, each read for its own fields; an empty town gives a key that ends in a
    // field boundary, an empty district one that begins with it.
    SearchKey(TextView district, TextView town) : joined_(recordFields({district, town})) {}

    // The key as the book is searched with it, and as it is shown.
    const Text& joined() const { return joined_; }
    bool empty() const { return joined_.empty(); }
    void clear() { joined_.clear(); }
    size_t size() const { return joined_.size(); }

    size_t fieldCount() const {
        return empty() ? 0
                       : 1 + static_cast<size_t>(
                                 std::count(joined_.begin(), joined_.end(), bookFieldSeparator));
    }
    bool hasBoundary() const { return fieldCount() > 1; }
    // The first field, and the fields after it joined (the whole key when it has one field).
    TextView district() const { return TextView(joined_).substr(0, boundary()); }
    TextView afterDistrict() const {
        const size_t at = boundary();
        return at == Text::npos ? TextView(joined_) : TextView(joined_).substr(at + 1);
    }
    // The last field that is not empty; the first field when every other one is.
    TextView lastNamedField() const {
        TextView fields(joined_);
        while (!fields.empty() && fields.back() == bookFieldSeparator) fields.remove_suffix(1);
        const size_t at = fields.find_last_of(bookFieldSeparator);
        return at == TextView::npos ? fields : fields.substr(at + 1);
    }
    // The last field is empty: the key ends in a field boundary.
    bool endsInBoundary() const { return !empty() && joined_.back() == bookFieldSeparator; }

    // Text added to the last field, the separators in it read as boundaries.
    void append(TextView text) { joined_ += text; }
    // The key with its last character dropped.
    void dropLastChar() { joined_.pop_back(); }

    bool operator==(const SearchKey&) const = default;

  private:
    size_t boundary() const { return joined_.find(bookFieldSeparator); }

    Text joined_;  // the fields joined by bookFieldSeparator
};

}  // namespace mailora
