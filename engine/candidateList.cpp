/*
 * Stores candidate records and cuts out their postcodes.
 */
#include "engine/candidateList.h"

#include "engine/bookFields.h"

namespace mailora {

void CandidateList::add(TextView record) {
    if (full()) return;
    // Slots left past count_ by clear() or keepIf() are overwritten before the vector grows.
    if (static_cast<size_t>(count_) < items_.size())
        items_[count_].assign(record);
    else
        items_.emplace_back(record);
    ++count_;
}

Text postcodeOf(TextView record) {
    size_t caret = record.find(bookFieldSeparator);
    // Without a ^ the whole record is returned.
    return Text(caret == TextView::npos ? record : record.substr(0, caret));
}

}  // namespace mailora
