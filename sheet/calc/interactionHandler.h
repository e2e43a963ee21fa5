#pragma once
// Answers what LibreOffice asks while it opens a workbook, since nobody is there to see a dialog:
// a document that another program holds open is opened read-only; any other question cancels.

#include <atomic>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <cppuhelper/implbase1.hxx>
#include <mutex>
#include <optional>
#include <string>

#include "sheet/workbookProblem.h"

namespace mailora::calc {

class InteractionHandler : public cppu::WeakImplHelper1<css::task::XInteractionHandler> {
  public:
    void SAL_CALL
    handle(const css::uno::Reference<css::task::XInteractionRequest>& request) override;

    // A lock of another program was met and the document opened read-only.
    bool heldElsewhere() const { return heldElsewhere_; }
    // What was declined, for the failure description; empty when nothing was.
    std::string declined() const;
    // What the declined question says about the file: a password asked for, a damaged file.
    std::optional<WorkbookProblem> declinedProblem() const;

  private:
    std::atomic<bool> heldElsewhere_ = false;
    mutable std::mutex mutex_;
    std::string declined_;
    std::optional<WorkbookProblem> declinedProblem_;
};

}  // namespace mailora::calc
