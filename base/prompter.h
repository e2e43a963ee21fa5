#pragma once
// Message boxes as the batch run and the commands show them: a title, an icon, the buttons and a
// text, answered by the button pressed. Windows show them, tests record them, the console tool
// prints them.

#include "base/text.h"

namespace mailora {

enum class MessageIcon { none, critical, question, exclamation, information };
// saveDiscardCancel: 저장, 저장 안 함, 취소 (save, discard, cancel); continueCancel: 계속 (ok) and
// 취소.
enum class MessageButtons { ok, okCancel, yesNo, retryCancel, saveDiscardCancel, continueCancel };
enum class MessageAnswer { ok, cancel, yes, no, retry, save, discard };

// The product as every caption and title names it, and the title of a message box that names
// none: "Mailora 8.1 — LibreOffice Calc".
inline constexpr char16_t applicationTitle[] = u"Mailora " MAILORA_VERSION u" — LibreOffice Calc";

struct Message {
    Text title = applicationTitle;
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
    Text text;  // lines joined by CR
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows the message modally and returns the button pressed.
    virtual MessageAnswer ask(const Message& message) = 0;
};

}  // namespace mailora
