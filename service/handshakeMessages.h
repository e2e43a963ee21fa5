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
MessageText loginFailureMessage(const Settings& settings);
MessageText upgradeQuestion(const QString& serviceVersion, const Settings& settings);
MessageText installAdvice(const Settings& settings);
// The notice's lines under the application title, the short site address below.
MessageText noticeMessage(const QStringList& lines, const Settings& settings);
MessageText consentQuestion(const Settings& settings);

}  // namespace mailora
