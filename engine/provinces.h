#pragma once
// The province abbreviations that begin an address, and the long forms that are cut down to them.

#include "engine/wordTests.h"

namespace mailora {

inline constexpr const char16_t* provinceAbbreviations[] = {
    u"서울", u"부산", u"인천", u"대구", u"광주", u"대전", u"울산", u"강원", u"경기",
    u"경남", u"경북", u"전남", u"전북", u"충남", u"충북", u"제주", u"세종",
};

// 경상남도 and the like: the province is the first and third characters.
inline constexpr const char16_t* longProvincePrefixes[] = {u"경상", u"전라", u"충청"};

inline bool isProvinceAbbreviation(TextView two) {
    return oneOf(two, provinceAbbreviations);
}
inline bool isLongProvincePrefix(TextView two) {
    return oneOf(two, longProvincePrefixes);
}

}  // namespace mailora
