#pragma once
// The handshake's reply record, read from the title of the page the post returns: data date,
// service version, status, two ignored numbers, notice; "|" between the fields.

#include <QString>
#include <QStringList>
#include <optional>

namespace mailora {

struct HandshakeReply {
    QString dataDate;  // serviceDataDate
    QString version;   // serviceVersion
    QString status;    // "NO": the id or the password was refused
    QString notice;    // may be empty; "/" marks a line break

    bool refused() const { return status == QStringLiteral("NO"); }
};

// A notice is shown up to this many characters; the rest is dropped.
inline constexpr qsizetype maxNoticeLength = 2000;

// nullopt for a title with fewer than three "|": the page is no reply. Fields past the sixth are
// not read, however many there are; the notice is cut at maxNoticeLength.
std::optional<HandshakeReply> readHandshakeReply(const QString& title);

// The notice as the lines it is shown in: the text between "/" marks, in order.
QStringList noticeLines(const QString& notice);

// A notice holding "☞" ends the program once it has been shown.
bool noticeEndsProgram(const QString& notice);

}  // namespace mailora
