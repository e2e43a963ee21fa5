#pragma once
// The headings that name each role of a recipient list, as the layout detection reads row 1:
// compared without blanks and letter case.

#include <optional>
#include <vector>

#include "base/text.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// The heading as it is compared: every blank removed, ASCII letters in lower case.
Text headingKey(TextView heading);

// The role a heading names; nullopt for a heading of no role.
std::optional<LayoutRole> roleOfHeading(TextView heading);

// The headings of a role as the table lists them, for messages.
std::vector<TextView> headingsOfRole(LayoutRole role);

}  // namespace mailora
