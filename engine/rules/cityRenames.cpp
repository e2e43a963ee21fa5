#include "engine/rules/cityRenames.h"

#include <algorithm>

namespace mailora {
namespace {

using enum RenameMark;

constexpr CityRename rows[] = {
    // former names, new name, how the rename is reported
    {{u"진해시"}, named(u"창원시 진해구"), withNotice},
    {{u"온양시"}, named(u"아산시"), flagOnly},
    {{u"광주군", u"당진군", u"화성군", u"여주군"}, firstChars(2, u"시"), withNotice},
    {{u"일산구"}, named(u"구"), flagOnly},
    // The districts of the former 마산시, filed under 창원시 since 2010.
    {{u"회원구"}, named(u"창원시 마산회원구"), withNotice},
    {{u"합포구"}, named(u"창원시 마산합포구"), withNotice},
};

}  // namespace

const CityRename* findCityRename(TextView token) {
    for (const CityRename& row : rows)
        if (std::ranges::find(row.formerNames, token) != row.formerNames.end()) return &row;
    return nullptr;
}

}  // namespace mailora
