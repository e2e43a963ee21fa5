#pragma once
// Address tokens set up for tests the way a parse or an earlier rule leaves them, and texts shown
// in UTF-8 in failure messages.

#include <optional>
#include <string>

#include "base/encoding.h"
#include "engine/addressRequest.h"
#include "engine/addressTokens.h"

namespace mailora::testing {

// A request's row and fields in the order the service's record carries them, joined by "|", in
// UTF-8: the expected requests of a table in one line each.
inline std::string shown(const AddressRequest& r) {
    std::string text = std::to_string(r.row);
    for (const Text* field : {&r.province, &r.district, &r.town, &r.villageOrRoad, &r.mainNumber,
                              &r.subNumber, &r.building, &r.completeness})
        text += "|" + utf16ToUtf8(*field);
    return text;
}

inline std::string shown(const std::optional<AddressRequest>& r) {
    return r ? shown(*r) : std::string();
}

// A notice left by an earlier rule of the same row; rules that do not set one must keep it.
inline constexpr const char16_t* earlier = u"이전 알림";

// Words k−1, k and k+1 of an address (the last slot has no word after it), with the mark an
// earlier rule of the row left: the flag as given and the notice `earlier`.
inline AddressTokens tokensAround(TextView previous, TextView word, TextView next, int k,
                                  bool flag) {
    AddressTokens t;
    t.word(k - 1) = previous;
    t.word(k) = word;
    if (k < AddressTokens::lastSlot) t.word(k + 1) = next;
    t.changedFlag = flag;
    t.changeNotice = earlier;
    return t;
}

// The classified slots and the address text a test gives; whatever it leaves out stays empty.
struct TokenFields {
    TextView searchKey, province, building, village, block, fullAddress;
};

inline AddressTokens tokensWith(const TokenFields& f) {
    AddressTokens t;
    t.searchKey() = SearchKey(f.searchKey);
    t.province() = f.province;
    t.building() = f.building;
    t.villageOrRoad() = f.village;
    t.townOrBlock() = f.block;
    t.fullAddress = f.fullAddress;
    return t;
}

inline std::string show(TextView t) {
    return utf16ToUtf8(t);
}

}  // namespace mailora::testing
