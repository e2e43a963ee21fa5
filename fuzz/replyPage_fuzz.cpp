// Reply pages as the client takes them in, from the bytes to what reaches the sheet and the
// user: the handshake record of the title and the address records of the body. Whatever the
// page holds, no control character comes through, a notice stays within its bound, and a
// postcode written to the sheet is NNN-NNN, NNNNNN, NNNNN or N.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "service/handshakeReply.h"
#include "service/pageReader.h"
#include "service/replyRecord.h"

namespace {

bool holdsControl(const QString& text, bool lineBreaksAllowed) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (lineBreaksAllowed && (u == u'\t' || u == u'\r' || u == u'\n')) continue;
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    }
    return false;
}

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& contentType :
         {QByteArray(), QByteArray("text/html; charset=euc-kr"), QByteArray("text/html")}) {
        const mailora::PageParts parts = mailora::readPage(mailora::pageText(content, contentType));
        check(!holdsControl(parts.title, false));
        check(!holdsControl(parts.bodyHtml, true));
        if (const auto reply = mailora::readHandshakeReply(parts.title)) {
            check(reply->notice.size() <= mailora::maxNoticeLength);
            (void)mailora::noticeLines(reply->notice);
        }
        for (const mailora::ReplyRecord& record :
             mailora::readReply(parts.bodyHtml.toStdU16String()).records) {
            check(record.row > 0);
            check(mailora::isReplyPostcode(record.postcode));
        }
    }
    return 0;
}
