#pragma once
// Who answers a batch of address requests: the online service over HTTP, or the local resolver
// in-process. The batch run and the exchange see only this interface.

#include <vector>

#include "base/problem.h"
#include "engine/addressRequest.h"
#include "service/replyRecord.h"

namespace mailora {

// A service's answer: the reply, or the problem that kept the batch unanswered. A cancel (the
// user, or the headless driver after its retries, gave up) is FailureCode::userInterrupt, with
// the last failure, if any, as its text; any other problem is a failed exchange that nobody
// retried.
using ServiceAnswer = OrProblem<ServiceReply>;

class AddressService {
  public:
    virtual ~AddressService() = default;
    // Asks for one batch; returns once it is answered, cancelled or failed.
    virtual ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& requests) = 0;
};

}  // namespace mailora
