#pragma once
// The headings of row 1 as the layout detection reads them: compared without blanks and letter
// case against the headings of the role table (sheet/columnRoles.h).

#include <optional>
#include <vector>

#include "base/text.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// The heading as it is compared: every blank removed, ASCII letters in lower case.
Text headingKey(TextView heading);

// The role a heading names; nullopt for a heading of no role.
std::optional<LayoutRole> roleOfHeading(TextView heading);

// The headings of a role as the table lists them, for messages; the first is the template's.
std::vector<TextView> headingsOfRole(LayoutRole role);

}  // namespace mailora
