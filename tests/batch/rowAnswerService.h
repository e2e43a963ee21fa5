#pragma once
// An address service for tests of the run: answers every record of a batch from a table of rows
// (a postcode, or "N" for a row it cannot resolve), cancels or fails chosen requests, and keeps
// what it was asked.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "service/addressService.h"

namespace mailora::testing {

class RowAnswerService : public AddressService {
  public:
    struct Asked {
        int count = 0;
        std::vector<AddressRequest> requests;
    };

    ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& requests) override;

    // Postcode or "N" by row; a row not listed is answered "N".
    std::map<int, Text> answers;
    // Requests (1-based) that are cancelled or fail instead of being answered.
    std::set<int> cancelAt, failAt;
    // Rows whose records are left out of every reply: the service never answers them.
    std::set<int> silentRows;
    // Runs when a request arrives, before it is answered.
    std::function<void()> onAsk;

    const std::vector<Asked>& asked() const { return asked_; }
    Text lastAccount;

  private:
    std::vector<Asked> asked_;
};

}  // namespace mailora::testing
