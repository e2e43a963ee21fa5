#pragma once
// Message boxes as modal QMessageBox windows: the title, icon and buttons of the message, its
// carriage returns as line breaks, above the window that is active.

#include <QPointer>
#include <QWidget>

#include "base/prompter.h"

namespace mailora::ui {

class MessageBoxPrompter : public Prompter {
  public:
    // fallbackParent owns the boxes when no modal window is active.
    explicit MessageBoxPrompter(QWidget* fallbackParent = nullptr) : parent_(fallbackParent) {}

    MessageAnswer ask(const Message& message) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace mailora::ui
