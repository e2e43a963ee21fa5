#pragma once
// The headings of a list as the layout detection reads them: composed as addresses are, and
// compared without blanks, punctuation, marks, letter case and full-width forms against the
// headings of the role table (sheet/columnRoles.h). A bracket and what it holds are dropped when
// the rest names a role, so 우편번호(6자리), (필수)주소 and 주소 : all name theirs.

#include <optional>
#include <vector>

#include "base/text.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// The heading as it is compared: decomposed Hangul composed, full-width forms as their ASCII
// ones, blanks, punctuation, marks and brackets removed (what a bracket holds kept), ASCII
// letters in lower case.
Text headingKey(TextView heading);

// The role a heading names; nullopt for a heading of no role.
std::optional<LayoutRole> roleOfHeading(TextView heading);

// How an address heading names its scheme: 도로명주소, 지번주소, or neither.
enum class AddressScheme { plain, road, lot };
AddressScheme addressSchemeOfHeading(TextView heading);

// The headings of a role as the table lists them, for messages; the first is the template's.
std::vector<TextView> headingsOfRole(LayoutRole role);

}  // namespace mailora
