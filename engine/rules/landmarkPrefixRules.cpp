/*
 * Finds a landmark rule by the beginning of the building name alone. The texts that building and
 * address must hold or lack are only carried in the row, so a row found is not yet a rule that
 * applies.
 */
#include "engine/rules/landmarkPrefixRules.h"

namespace mailora {
namespace {

using enum LandmarkResult;

// No prefix here begins another, so the order decides nothing yet; a longer prefix added later
// must stand before a shorter one that begins it, or it is never reached. The blanks in " 정동 "
// belong to the text sought, so 서정동 does not satisfy it. With replaceName, 한국과학기술원 becomes 과학기술원.
constexpr LandmarkPrefixRule rows[] = {
    // prefix, building lacks, address has, address lacks, result, text
    {u"한국과학", {}, {}, {}, replaceName, u"과학"},
    {u"부산우체국", {u"보험회관"}, {}, {}, endsField, u"부산우체국"},
    {u"건국대", {u"병원"}, u"화양", {}, endsField, u"건국대학교"},
    {u"중앙대", {u"병원"}, u"흑석", {}, endsField, u"중앙대학교"},
    {u"고려대", {u"자연", u"병원"}, u"안암", {}, endsField, u"고려대학교"},
    {u"부산가톨릭대", {u"신학"}, u"부곡", {}, endsField, u"부산가톨릭대학교"},
    {u"대구가톨릭", {u"병원"}, u"대명", {}, endsField, u"대구가톨릭의과대학"},
    {u"상지대", {u"병원"}, u"우산", {}, endsField, u"상지대학교"},
    {u"충북대", {u"병원"}, u"개신", {}, endsField, u"충북대학교"},
    {u"조선대", {u"병원"}, u"서석", {}, endsField, u"조선대학교"},
    {u"국회", {u"회관", u"도서"}, u"여의", {}, endsField, u"국회"},
    {u"국세청", {u"서울"}, u"수송", {}, startsField, u"국세청"},
    {u"정동빌딩", {u"배재"}, u" 정동 ", {}, startsField, u"정동빌딩"},
    {u"부산지방법원", {u"지원"}, {}, {}, endsField, u"부산지방법원"},
    {u"대구지방경찰", {u"기동"}, {}, {}, endsField, u"대구지방경찰청"},
    {u"베네시움", {u"인터"}, {}, {}, startsField, u"베네시움"},
    {u"동양화학", {u"연구"}, u"학익", {}, endsField, u"동양화학"},
    {u"고양시청", {u"출장"}, u"주교", {}, endsField, u"고양시청"},
    {u"현대자동차", {u"사택"}, u"양정", {}, endsField, u"현대자동차"},
    {u"중앙인더", {u"공장"}, u"상대", {}, endsField, u"중앙인더스피아"},
    {u"삼성코닝", {u"유리"}, u"진평", {}, endsField, u"삼성코닝"},
    {u"경방", {u"백화점"}, u"영등포", {}, endsField, u"경방"},
    {u"선택시티", {u"2"}, u"상대원", {}, endsField, u"선택시티"},
    {u"한미은행", {}, u"구월", u"시청", endsField, u"한미은행"},
    {u"넙도", {}, {}, {}, startsField, u"넙도"},
    {u"개야도", {}, {}, {}, endsField, u"개야도"},
    {u"말도", {}, {}, {}, endsField, u"말도"},
    {u"비안도", {}, {}, {}, endsField, u"비안도"},
    {u"육도", {}, {}, {}, fixed, u"리육도"},
};

}  // namespace

std::span<const LandmarkPrefixRule> landmarkPrefixRules() {
    return rows;
}

// 고려대병원 returns the 고려대 row although 병원 is among the texts that row excludes, so the conditions
// must still be tested on the result. The search does not go on to later rows when they fail.
const LandmarkPrefixRule* findLandmarkPrefixRule(TextView building) {
    for (const LandmarkPrefixRule& row : rows)
        if (startsWith(building, row.prefix)) return &row;
    return nullptr;
}

}  // namespace mailora
