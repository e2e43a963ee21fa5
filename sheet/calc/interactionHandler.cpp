#include "sheet/calc/interactionHandler.h"

#include <com/sun/star/document/BrokenPackageRequest.hpp>
#include <com/sun/star/document/LockFileCorruptRequest.hpp>
#include <com/sun/star/document/LockFileIgnoreRequest.hpp>
#include <com/sun/star/document/LockedDocumentRequest.hpp>
#include <com/sun/star/document/NoSuchFilterRequest.hpp>
#include <com/sun/star/document/OwnLockOnDocumentRequest.hpp>
#include <com/sun/star/task/ErrorCodeRequest.hpp>
#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include "sheet/calc/unoText.h"

namespace mailora::calc {

using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

template <class Question>
bool asks(const css::uno::Any& question) {
    return question.isExtractableTo(cppu::UnoType<Question>::get());
}

// An encrypted file asks for its password; a damaged one to be repaired, or fails to read.
std::optional<WorkbookProblem> problemOf(const css::uno::Any& question) {
    if (asks<css::task::PasswordRequest>(question)) return WorkbookProblem::passwordProtected;
    if (asks<css::document::BrokenPackageRequest>(question) ||
        asks<css::document::NoSuchFilterRequest>(question) ||
        asks<css::task::ErrorCodeRequest>(question))
        return WorkbookProblem::damaged;
    return std::nullopt;
}

template <class Continuation>
bool choose(const Reference<css::task::XInteractionRequest>& request) {
    for (const auto& c : request->getContinuations()) {
        Reference<Continuation> chosen(c, UNO_QUERY);
        if (chosen.is()) {
            chosen->select();
            return true;
        }
    }
    return false;
}

}  // namespace

void InteractionHandler::handle(const Reference<css::task::XInteractionRequest>& request) {
    const css::uno::Any question = request->getRequest();
    const bool lockedByOther =
        question.isExtractableTo(cppu::UnoType<css::document::LockedDocumentRequest>::get()) ||
        question.isExtractableTo(cppu::UnoType<css::document::OwnLockOnDocumentRequest>::get());
    const bool unusableLockFile =
        question.isExtractableTo(cppu::UnoType<css::document::LockFileCorruptRequest>::get()) ||
        question.isExtractableTo(cppu::UnoType<css::document::LockFileIgnoreRequest>::get());
    // Approving a lock question opens the document read-only (or, for a lock file that cannot be
    // used, without one), which is what the user of a locked file is told about.
    if ((lockedByOther || unusableLockFile) && choose<css::task::XInteractionApprove>(request)) {
        if (lockedByOther) heldElsewhere_ = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        css::uno::Exception problem;
        declined_ = (question >>= problem) && !problem.Message.isEmpty()
                        ? utf8(problem.Message)
                        : utf8(question.getValueTypeName());
        // The first question tells: declining a password brings an error question after it.
        if (!declinedProblem_) declinedProblem_ = problemOf(question);
    }
    choose<css::task::XInteractionAbort>(request);
}

std::optional<WorkbookProblem> InteractionHandler::declinedProblem() const {
    std::lock_guard lock(mutex_);
    return declinedProblem_;
}

std::string InteractionHandler::declined() const {
    std::lock_guard lock(mutex_);
    return declined_;
}

}  // namespace mailora::calc
