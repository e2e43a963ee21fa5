/*
 * Looks a township up in a constant table by its whole name and, where a row asks for one, by the
 * city or county word before it. Nothing is renamed here: the caller gets a pointer into the
 * table, valid for the whole run.
 */
#include "engine/rules/townshipRenames.h"

#include <algorithm>

namespace mailora {
namespace {

// Names shared by several counties carry one: 서면 after 영월군 finds 한반도면, after another word nothing.
constexpr TownshipRename rows[] = {
    // townships, word before them (empty: any), new name, how the rename is reported
    {{u"이류면"}, {}, named(u"대소원면")},
    {{u"강외면"}, {}, named(u"오송읍")},
    {{u"실촌읍"}, {}, named(u"곤지암읍")},
    {{u"대보면"}, {}, named(u"호미곶면")},
    {{u"지제면"}, {}, named(u"지평면")},
    {{u"내속리면"}, {}, named(u"속리산면")},
    {{u"외속리면"}, {}, named(u"장안면")},
    {{u"회북면"}, {}, named(u"회인면")},
    {{u"상모면"}, {}, named(u"수안보면"), RenameMark::flagOnly},
    {{u"삼향면", u"가남면", u"고촌면", u"배방면", u"석적면", u"포승면", u"오창면", u"향남면"},
     {},
     lastCharReplacedBy(u"읍")},
    {{u"송악면"}, u"당진시", named(u"송악읍")},
    {{u"서면"}, u"영월군", named(u"한반도면")},
    {{u"하동면"}, u"영월군", named(u"김삿갓면")},
    {{u"남선면"}, u"계룡시", named(u"신도안면")},
    {{u"도암면"}, u"평창군", named(u"대관령면")},
    {{u"북면"}, u"정선군", named(u"여량면")},
    {{u"동면"}, u"정선군", named(u"화암면")},
};

}  // namespace

std::span<const TownshipRename> townshipRenames() {
    return rows;
}

const TownshipRename* findTownshipRename(TextView township, TextView previous) {
    // The first fitting row wins, so a row bound to a city must stand above an any-city row for
    // the same township.
    for (const TownshipRename& row : rows)
        if ((row.previous.empty() || row.previous == previous) &&
            std::ranges::find(row.townships, township) != row.townships.end())
            return &row;
    return nullptr;
}

}  // namespace mailora
