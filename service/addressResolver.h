#pragma once
// Postcodes for address requests, as the stand-in service and the local address service both
// answer them: from the store of today's codes where there is one and it decides, else lot
// requests from the postcode book and road requests from the road table.

#include <QString>
#include <memory>
#include <optional>

#include "engine/addressRequest.h"
#include "engine/postcodeBook.h"
#include "service/lotBook.h"
#include "service/roadBook.h"
#include "today/todayStore.h"

namespace mailora {

class AddressResolver {
  public:
    // Without a road table every road request answers "N".
    AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads,
                    std::shared_ptr<today::TodayStore> store = nullptr);

    // The postcode for the request, or "N" when none is found.
    QString postcodeFor(const AddressRequest& request) const;

  private:
    LotBook lots_;
    std::optional<RoadBook> roads_;
    // Asked first; a key it gives two codes is left to the book and the road table.
    std::shared_ptr<today::TodayStore> store_;
};

}  // namespace mailora
