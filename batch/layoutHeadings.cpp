#include "batch/layoutHeadings.h"

namespace mailora {

namespace {

struct RoleHeading {
    LayoutRole role;
    TextView heading;  // as headingKey gives it
};

constexpr RoleHeading roleHeadings[] = {
    {LayoutRole::postcode, u"우편번호"},  {LayoutRole::postcode, u"새우편번호"},
    {LayoutRole::postcode, u"zipcode"},   {LayoutRole::postcode, u"postcode"},
    {LayoutRole::address, u"주소"},       {LayoutRole::address, u"기본주소"},
    {LayoutRole::address, u"도로명주소"}, {LayoutRole::address, u"지번주소"},
    {LayoutRole::address, u"주소1"},      {LayoutRole::address, u"address"},
    {LayoutRole::detail, u"상세주소"},    {LayoutRole::detail, u"나머지주소"},
    {LayoutRole::detail, u"주소2"},       {LayoutRole::name, u"성명"},
    {LayoutRole::name, u"이름"},          {LayoutRole::name, u"수취인"},
    {LayoutRole::name, u"받는분"},        {LayoutRole::name, u"name"},
    {LayoutRole::title, u"직함"},         {LayoutRole::title, u"직위"},
    {LayoutRole::title, u"호칭"},         {LayoutRole::title, u"title"},
    {LayoutRole::memo, u"메모"},          {LayoutRole::memo, u"비고"},
    {LayoutRole::memo, u"memo"},          {LayoutRole::status, u"상태"},
    {LayoutRole::status, u"status"},
};

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00a0' || c == u'\u3000';
}

}  // namespace

Text headingKey(TextView heading) {
    Text key;
    for (char16_t c : heading) {
        if (isBlank(c)) continue;
        key += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return key;
}

std::optional<LayoutRole> roleOfHeading(TextView heading) {
    const Text key = headingKey(heading);
    for (const RoleHeading& r : roleHeadings)
        if (r.heading == key) return r.role;
    return std::nullopt;
}

std::vector<TextView> headingsOfRole(LayoutRole role) {
    std::vector<TextView> out;
    for (const RoleHeading& r : roleHeadings)
        if (r.role == role) out.push_back(r.heading);
    return out;
}

}  // namespace mailora
