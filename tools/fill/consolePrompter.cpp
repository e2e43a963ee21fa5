/*
 * Turns a message into trimmed lines and answers it from its button set alone, so a run never
 * waits for input. ask ends the progress line first, because that line has no line break and the
 * message would run on behind it.
 */
#include "tools/fill/consolePrompter.h"

#include "base/encoding.h"
#include "tools/fill/consoleProgress.h"

namespace mailora {

std::string messageLines(const Message& message) {
    std::string out;
    auto addLine = [&](TextView line) {
        while (!line.empty() && line.back() == u' ') line.remove_suffix(1);
        while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
        if (!line.empty()) out += utf16ToUtf8(line) + "\n";
    };
    if (message.title != applicationTitle) addLine(message.title);
    const TextView text = message.text;
    size_t from = 0;
    // Each CR and LF ends a piece, so CR LF yields an empty piece in between, which addLine drops.
    for (size_t cr; (cr = text.find_first_of(u"\r\n", from)) != TextView::npos; from = cr + 1)
        addLine(text.substr(from, cr - from));
    // The text after the last break, or all of it when there is none.
    addLine(text.substr(from));
    return out;
}

MessageAnswer ConsolePrompter::ask(const Message& message) {
    if (progress_) progress_->finish();
    std::ostream& to = message.icon == MessageIcon::information ? out_ : err_;
    to << messageLines(message) << std::flush;
    switch (message.buttons) {
        case MessageButtons::ok:
            return MessageAnswer::ok;
        case MessageButtons::okCancel:
        case MessageButtons::retryCancel:
        case MessageButtons::saveDiscardCancel:
        case MessageButtons::continueCancel:
            return MessageAnswer::cancel;
        case MessageButtons::yesNo:
            return MessageAnswer::no;
    }
    return MessageAnswer::ok;
}

}  // namespace mailora
