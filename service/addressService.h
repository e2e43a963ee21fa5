#pragma once
// Who answers a batch of request records: the online service over HTTP, or the local resolver
// in-process. The batch run and the exchange see only this interface.

#include <string>

#include "base/text.h"

namespace mailora {

struct ServiceAnswer {
    enum class Kind {
        reply,      // text holds the reply body: records, each followed by "^"
        cancelled,  // the user (or the headless driver, after its retries) gave up
        failed,     // no connection, an HTTP error or a time-out that nobody retried
    };
    Kind kind = Kind::reply;
    Text text;
    std::string failure;  // what went wrong, for failed
};

class AddressService {
  public:
    virtual ~AddressService() = default;
    // Asks for one batch of count records, each followed by "^"; returns once it is answered,
    // cancelled or failed.
    virtual ServiceAnswer ask(TextView accountId, int count, TextView batch) = 0;
};

}  // namespace mailora
