/*
 * Corrects the province of an address whose county has since changed provinces, leaving the county
 * word alone.
 */
#include "engine/rules/countyProvinceMoves.h"

namespace mailora {
namespace {

struct CountyProvinceMove {
    TextView province;  // the province the address gives
    TextView county;
    TextView newProvince;
};

constexpr CountyProvinceMove rows[] = {
    // province, county, new province
    {u"경기", u"옹진군", u"인천"},
    {u"경기", u"강화군", u"인천"},
};

}  // namespace

void moveCountyProvince(AddressTokens& t, TextView county) {
    for (const CountyProvinceMove& row : rows) {
        // Both words must match exactly: 경기 with 강화군 becomes 인천, while an address that already
        // says 인천 matches no row and is not marked.
        if (t.province() == row.province && county == row.county) {
            t.province() = Text(row.newProvince);
            t.markChanged();
            return;
        }
    }
}

}  // namespace mailora
