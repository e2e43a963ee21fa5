/*
 * Words each kind of workbook problem in English and Korean from one table, so both languages
 * share a single lookup.
 */
#include "sheet/workbookProblem.h"

namespace mailora {

namespace {

struct ProblemWords {
    WorkbookProblem problem;
    std::string_view words;
    TextView korean;
};

// A new WorkbookProblem needs a row here: the compiler does not ask for one, and wordsOf words a
// kind without a row as damaged.
constexpr ProblemWords problemTable[] = {
    {WorkbookProblem::damaged, "damaged", u"손상된 파일"},
    {WorkbookProblem::passwordProtected, "password-protected", u"암호가 걸린 파일"},
    {WorkbookProblem::protectedSheet, "protected sheet", u"보호된 시트"},
    {WorkbookProblem::readOnly, "read-only", u"읽기 전용"},
    {WorkbookProblem::heldElsewhere, "open in another program", u"다른 프로그램에서 열려 있음"},
};

const ProblemWords& wordsOf(WorkbookProblem problem) {
    for (const ProblemWords& w : problemTable)
        if (w.problem == problem) return w;
    // Returning a reference is fine because the table has static storage.
    return problemTable[0];
}

}  // namespace

std::string_view problemWords(WorkbookProblem problem) {
    return wordsOf(problem).words;
}

TextView koreanProblemWords(WorkbookProblem problem) {
    return wordsOf(problem).korean;
}

}  // namespace mailora
