#pragma once
// Why a workbook cannot be filled, as a kind that every front end words for itself: the tool's
// English words, the desktop's Korean ones.

#include <string_view>

#include "base/failure.h"
#include "base/text.h"

namespace mailora {

enum class WorkbookProblem {
    damaged,            // not readable as a workbook
    passwordProtected,  // encrypted: it opens only with its password
    protectedSheet,     // the list's sheet is protected against changes
    readOnly,           // the file or its folder cannot be written
    heldElsewhere,      // another program holds it open (its lock file)
};

std::string_view problemWords(WorkbookProblem problem);
TextView koreanProblemWords(WorkbookProblem problem);

// A host failure with the kind of problem behind it; its number is hostCallFailed.
class WorkbookFailure : public Failure {
  public:
    WorkbookFailure(WorkbookProblem problem, const std::string& description)
        : Failure(failure::hostCallFailed, description), problem_(problem) {}

    WorkbookProblem problem() const { return problem_; }

  private:
    WorkbookProblem problem_;
};

}  // namespace mailora
