#pragma once
// The texts the caller of the handshake shows: each message's title and text as the user sees
// them (lines joined by carriage returns). Icons and buttons are the caller's: the network error
// and the install advice warn, the login failure is critical, the upgrade and consent questions
// ask yes or no, the notice informs.

#include <QString>
#include <QStringList>

#include "service/settings.h"

namespace mailora {

struct MessageText {
    QString title;
    QString text;
};

MessageText networkErrorMessage();
// The service answered the login with an error status (500 and the like).
MessageText serviceErrorMessage(int httpStatus, const Settings& settings);
// The service answered with pages the program cannot read as a reply.
MessageText unreadableReplyMessage(const Settings& settings);
MessageText loginFailureMessage(const Settings& settings);
MessageText upgradeQuestion(const QString& serviceVersion, const Settings& settings);
MessageText installAdvice(const Settings& settings);
// The notice's lines under the application title, the short site address below.
MessageText noticeMessage(const QStringList& lines, const Settings& settings);
// columns names where the addresses sent come from, as "원본 시트의 D, E열".
MessageText consentQuestion(const Settings& settings, const QString& columns);

}  // namespace mailora
