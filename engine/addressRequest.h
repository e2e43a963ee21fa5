#pragma once
// One request to the address service, as the engine builds it for a road-name or lot row: the
// fields the service's record carries. The service owns how it travels.

#include "base/text.h"

namespace mailora {

struct AddressRequest {
    enum class Kind { road, lot };
    Kind kind = Kind::lot;
    int row = 0;  // the worksheet row the reply answers
    Text province;
    Text district;
    Text town;
    Text villageOrRoad;  // the village of a lot request, the road of a road request
    Text mainNumber;     // a lot request's without its 산
    Text subNumber;
    Text building;  // a lot request: "1" for a mountain lot, "0" otherwise
    // A road request: the number is an underground building's (개포로 지하 420). The service's
    // record has no field for it.
    bool underground = false;
    // A lot request: how much of the place it names, 1 to 8 (province, district, village each
    // adding); empty for a road request.
    Text completeness;

    bool operator==(const AddressRequest&) const = default;
};

}  // namespace mailora
