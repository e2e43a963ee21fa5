#pragma once
// What the batch run does when the last data row cannot be found: a host that has gone away
// ends the program at once; any other failure is shown in the failure report first.

#include <optional>

#include "base/failure.h"
#include "base/prompter.h"

namespace mailora {

struct SupportContacts {
    Text telephone;
    Text email;
};

// The warning box of a failure other than a gone-away host; none for a gone-away host.
std::optional<Message> endRowFailureReport(const Failure& failure, const SupportContacts& support);

}  // namespace mailora
