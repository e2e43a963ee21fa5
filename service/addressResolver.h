#pragma once
// Postcodes for address requests, as the stand-in service and the local address service both
// answer them: lot requests from the postcode book, road requests from the road table.

#include <QString>
#include <optional>

#include "engine/addressRequest.h"
#include "engine/postcodeBook.h"
#include "service/lotBook.h"
#include "service/roadBook.h"

namespace mailora {

class AddressResolver {
  public:
    // Without a road table every road request answers "N".
    AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads);

    // The postcode for the request, or "N" when none is found.
    QString postcodeFor(const AddressRequest& request) const;

  private:
    LotBook lots_;
    std::optional<RoadBook> roads_;
};

}  // namespace mailora
