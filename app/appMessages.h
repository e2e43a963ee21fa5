#pragma once
// The message boxes of start-up and of the program's end: not installed, missing template,
// template in use, the failure report of a start-up step, and the unhandled-failure report.
// Texts are lines joined by carriage returns.

#include <QString>

#include "base/failure.h"
#include "base/prompter.h"
#include "service/handshakeMessages.h"
#include "service/settings.h"

namespace mailora {

// The title of the template messages.
inline constexpr char16_t templateTitle[] = u" 넥셀 우편번호자동검색기";

Message messageOf(const MessageText& text, MessageIcon icon,
                  MessageButtons buttons = MessageButtons::ok);

Message notInstalledMessage(const Settings& settings);
// programDirectory is the folder of the program; a trailing separator is added when missing.
Message missingTemplateMessage(const QString& programDirectory, const Settings& settings);
// titled: the template opened read-only (the template title); else the host handed back nothing
// (the application title).
Message templateInUseMessage(const Settings& settings, bool titled);
// The workbook's list has no columns that its headings or the user named.
Message unknownColumnsMessage(const QString& workbook, const Settings& settings);
// A failure of a start-up step: the window and the procedure name where it happened
// ("frmMain", ": Activate()").
Message failureReport(const Failure& failure, const QString& window, const QString& procedure,
                      const Settings& settings);
// A failure that no handler caught; the program ends after it.
Message unhandledFailureReport(const Failure& failure);

}  // namespace mailora
