#include "tests/service/scriptedService.h"

namespace mailora::testing {

ServiceAnswer ScriptedService::ask(TextView accountId,
                                   const std::vector<AddressRequest>& requests) {
    lastAccount_ = Text(accountId);
    asked_.push_back(requests);
    // A request past the script is a fault of the code under test: it gets a failure that the
    // test sees in the requests asked.
    if (asked_.size() > answers_.size()) return failed("asked more often than scripted");
    return answers_[asked_.size() - 1];
}

}  // namespace mailora::testing
