/*
 * Holds one constant table that ties each role to its key, its headings and two flags, and answers
 * lookups from it. The lookup by role indexes the table directly, the one by key searches it, and
 * the two text builders walk it, so a changed row reaches lookups and texts alike. The table is
 * fixed at compile time, so the returned spans and references stay valid for the whole run.
 */
#include "sheet/columnRoles.h"

#include "base/encoding.h"

namespace mailora {

namespace {

constexpr TextView nameHeadings[] = {u"성명",     u"이름",   u"수취인", u"수취인명", u"받는분",
                                     u"받는사람", u"수령인", u"수신자", u"고객명",   u"상호",
                                     u"회사명",   u"업체명", u"name"};
constexpr TextView titleHeadings[] = {u"직함", u"직위", u"직책", u"호칭", u"title"};
constexpr TextView postcodeHeadings[] = {u"우편번호", u"새우편번호", u"구우편번호", u"zip",
                                         u"zipcode",  u"postcode",   u"postalcode"};
constexpr TextView addressHeadings[] = {u"주소",     u"기본주소", u"주소1",      u"도로명주소",
                                        u"지번주소", u"배송지",   u"배송지주소", u"받는주소",
                                        u"소재지",   u"address",  u"address1",   u"addr1"};
constexpr TextView detailHeadings[] = {u"상세주소", u"나머지주소", u"주소2",
                                       u"상세",     u"address2",   u"addr2"};
constexpr TextView memoHeadings[] = {u"메모", u"비고", u"참고", u"memo"};
constexpr TextView statusHeadings[] = {u"상태", u"status"};

// The address headings that say which scheme the column holds: a list with one of each is
// searched by its lot-number address, the book's own scheme, and by the road-name one where the
// lot-number cell is empty.
constexpr TextView roadAddressHeadings[] = {u"도로명주소"};
// This list and the one above repeat entries of addressHeadings; a heading added here alone would
// not be in the address row of roles.
constexpr TextView lotAddressHeadings[] = {u"지번주소"};

// role, key, headings, required, added when missing
constexpr ColumnRole roles[] = {
    {LayoutRole::name, "name", nameHeadings, false, false},
    {LayoutRole::title, "title", titleHeadings, false, false},
    {LayoutRole::postcode, "postcode", postcodeHeadings, true, false},
    {LayoutRole::address, "address", addressHeadings, true, false},
    {LayoutRole::detail, "detail", detailHeadings, false, false},
    {LayoutRole::memo, "memo", memoHeadings, false, false},
    {LayoutRole::status, "status", statusHeadings, false, true},
};

static_assert(std::size(roles) == layoutRoleCount, "one row per role");
// columnRole uses the enum value as an index, so two swapped rows would hand out the wrong role
// without an error; this stops the build instead.
static_assert(
    [] {
        for (std::size_t i = 0; i < layoutRoleCount; ++i)
            if (roles[i].role != layoutRoles[i]) return false;
        return true;
    }(),
    "rows in the order of the roles");

}  // namespace

std::span<const ColumnRole> columnRoles() {
    return roles;
}

const ColumnRole& columnRole(LayoutRole role) {
    return roles[static_cast<std::size_t>(role)];
}

std::span<const TextView> roadAddressHeadingKeys() {
    return roadAddressHeadings;
}

std::span<const TextView> lotAddressHeadingKeys() {
    return lotAddressHeadings;
}

std::string_view roleKey(LayoutRole role) {
    return columnRole(role).key;
}

std::optional<LayoutRole> roleOfKey(std::string_view key) {
    // The match is exact, letter case included: "Postcode" gives nullopt.
    for (const ColumnRole& r : roles)
        if (r.key == key) return r.role;
    return std::nullopt;
}

std::string roleKeyList() {
    std::string out;
    // The separator goes in front of each key but the first, so none trails at the end.
    for (const ColumnRole& r : roles) out += (out.empty() ? "" : ", ") + std::string(r.key);
    return out;
}

std::string roleTableMarkdown() {
    std::string out = "| role (`--columns` key) | headings |\n|---|---|\n";
    for (const ColumnRole& r : roles) {
        std::string headings;
        // The headings are UTF-16 and the Markdown text is UTF-8, hence the conversion.
        for (TextView h : r.headings) headings += (headings.empty() ? "" : ", ") + utf16ToUtf8(h);
        out += "| " + std::string(r.key) + " | " + headings + " |\n";
    }
    return out;
}

}  // namespace mailora
