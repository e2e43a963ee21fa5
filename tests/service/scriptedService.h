#pragma once
// An address service that answers from a script, one answer per request, and keeps the requests
// it was asked; for tests of the exchange.

#include <string>
#include <vector>

#include "service/addressService.h"

namespace mailora::testing {

struct AskedRequest {
    int count = 0;
    Text batch;
    bool operator==(const AskedRequest&) const = default;
};

class ScriptedService : public AddressService {
  public:
    explicit ScriptedService(std::vector<ServiceAnswer> answers) : answers_(std::move(answers)) {}

    ServiceAnswer ask(TextView accountId, int count, TextView batch) override;

    const std::vector<AskedRequest>& asked() const { return asked_; }
    Text lastAccount() const { return lastAccount_; }

    static ServiceAnswer reply(const Text& text) { return {ServiceAnswer::Kind::reply, text, {}}; }
    static ServiceAnswer cancelled() { return {ServiceAnswer::Kind::cancelled, u"Cancel", {}}; }
    static ServiceAnswer failed(const std::string& why) {
        return {ServiceAnswer::Kind::failed, {}, why};
    }

  private:
    std::vector<ServiceAnswer> answers_;
    std::vector<AskedRequest> asked_;
    Text lastAccount_;
};

}  // namespace mailora::testing
