#pragma once
// The address service in-process: each batch is answered from the shipped postcode book and road
// table, with the same records the stand-in service answers over HTTP. Needs no network.

#include "service/addressResolver.h"
#include "service/addressService.h"

namespace mailora {

class LocalAddressService : public AddressService {
  public:
    explicit LocalAddressService(AddressResolver resolver) : resolver_(std::move(resolver)) {}
    LocalAddressService(const PostcodeBook& book, std::optional<RoadBook> roads)
        : resolver_(book, std::move(roads)) {}

    // Every record answered, in order. A batch the stand-in would refuse (a count that differs
    // from its records, a record that is not nine fields with a whole row number) fails, naming
    // why; no row is answered then.
    ServiceAnswer ask(TextView accountId, int count, TextView batch) override;

    const AddressResolver& resolver() const { return resolver_; }

  private:
    AddressResolver resolver_;
};

}  // namespace mailora
