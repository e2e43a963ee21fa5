#include "service/localAddressService.h"

#include "service/requestRecord.h"

namespace mailora {

ServiceAnswer LocalAddressService::ask(TextView, const std::vector<AddressRequest>& requests) {
    ServiceReply reply;
    for (const AddressRequest& request : requests) {
        const AddressRequest sent = sentForm(request);
        const Text postcode = resolver_.postcodeFor(sent).toStdU16String();
        ++reply.recordCount;
        // The exchange keeps only a record it would accept over the wire.
        if (isReplyPostcode(postcode)) reply.records.push_back({sent.row, postcode});
    }
    return {.value = std::move(reply)};
}

}  // namespace mailora
