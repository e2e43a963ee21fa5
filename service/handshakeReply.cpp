/*
 * Splits a page title into the reply's fields by position and reads the marks a notice can carry.
 */
#include "service/handshakeReply.h"

namespace mailora {

std::optional<HandshakeReply> readHandshakeReply(const QString& title) {
    if (title.count(QLatin1Char('|')) < 3) return std::nullopt;
    const QStringList fields = title.split(QLatin1Char('|'));
    // Three "|" guarantee four fields, so indexes 0 to 2 exist; the notice needs a sixth.
    // "d|v|NO|1" therefore gives an empty notice.
    return HandshakeReply{
        .dataDate = fields[0],
        .version = fields[1],
        .status = fields[2],
        .notice = fields.size() > 5 ? fields[5].left(maxNoticeLength) : QString()};
}

QStringList noticeLines(const QString& notice) {
    // An empty notice gives one empty line, not an empty list.
    return notice.split(QLatin1Char('/'));
}

bool noticeEndsProgram(const QString& notice) {
    return notice.contains(QChar(0x261E));
}

}  // namespace mailora
