#pragma once
// Message boxes as lines of text, for the headless command: information on standard output,
// warnings and failures on standard error. Nobody answers: a question gets its cautious answer
// (no, cancel).

#include <ostream>

#include "base/prompter.h"

namespace mailora {

class ConsoleProgress;

class ConsolePrompter : public Prompter {
  public:
    ConsolePrompter(std::ostream& out, std::ostream& err, ConsoleProgress* progress = nullptr)
        : out_(out), err_(err), progress_(progress) {}
    MessageAnswer ask(const Message& message) override;

  private:
    std::ostream& out_;
    std::ostream& err_;
    ConsoleProgress* progress_;
};

// The message as lines: the title (unless it is the application's), then the text's lines
// without the blank ones between paragraphs and without trailing blanks.
std::string messageLines(const Message& message);

}  // namespace mailora
