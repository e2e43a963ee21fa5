#pragma once
// The address service in-process: each batch is answered from the store of today's codes where
// there is one, and the shipped postcode book and road table, with the same records the stand-in
// service answers over HTTP. Needs no network.

#include "service/addressResolver.h"
#include "service/addressService.h"

namespace mailora {

class LocalAddressService : public AddressService {
  public:
    explicit LocalAddressService(AddressResolver resolver) : resolver_(std::move(resolver)) {}
    LocalAddressService(const PostcodeBook& book, std::optional<RoadBook> roads,
                        std::shared_ptr<today::TodayStore> store = nullptr)
        : resolver_(book, std::move(roads), std::move(store)) {}

    // Every request answered, in order, as the stand-in answers it once it has crossed the wire.
    ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& requests) override;

    const AddressResolver& resolver() const { return resolver_; }

  private:
    AddressResolver resolver_;
};

}  // namespace mailora
