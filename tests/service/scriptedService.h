#pragma once
// An address service that answers from a script, one answer per request, and keeps the requests
// it was asked; for tests of the exchange.

#include <string>
#include <vector>

#include "service/addressService.h"

namespace mailora::testing {

using AskedRequest = std::vector<AddressRequest>;

class ScriptedService : public AddressService {
  public:
    explicit ScriptedService(std::vector<ServiceAnswer> answers) : answers_(std::move(answers)) {}

    ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& requests) override;

    const std::vector<AskedRequest>& asked() const { return asked_; }
    Text lastAccount() const { return lastAccount_; }

    // The reply whose page body is text.
    static ServiceAnswer reply(const Text& text) { return {.value = readReply(text)}; }
    static ServiceAnswer cancelled() {
        return {.problem = Problem{FailureCode::userInterrupt, {}}};
    }
    static ServiceAnswer failed(const std::string& why) {
        return {.problem = Problem{FailureCode::downloadFailed, why}};
    }

  private:
    std::vector<ServiceAnswer> answers_;
    std::vector<AskedRequest> asked_;
    Text lastAccount_;
};

}  // namespace mailora::testing
