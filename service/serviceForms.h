#pragma once
// The request bodies of the two form posts: the handshake and a batch for the address service.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mailora {

struct HandshakeFields {
    QString id;
    QString password;
    QString reportedVersion;  // pVer
    QString hostLabel;        // xVer
    QString osVersionText;    // osVer
    QString time;             // currentTimeText()
};

// id, pw, pVer, xVer, osVer, time in this order, no leading "?" and no trailing separator.
QByteArray handshakeForm(const HandshakeFields& fields);

// id, cnt, gil, time; the batch is the request records, each followed by "^". The password is
// not part of it.
QByteArray addressRequestForm(const QString& accountId, int count, const QString& batch,
                              const QString& time);

// A moment as the system writes it: its short date, a blank, its long time.
QString currentTimeText(const QDateTime& moment = QDateTime::currentDateTime());

}  // namespace mailora
