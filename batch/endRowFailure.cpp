#include "batch/endRowFailure.h"

#include "base/encoding.h"

namespace mailora {

namespace {

// Host descriptions are UTF-8; one that is not is shown by its number alone.
Text descriptionOf(const Failure& failure) {
    try {
        return utf8ToUtf16(failure.description());
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

std::optional<Message> endRowFailureReport(const Failure& failure, const SupportContacts& support) {
    if (failure::isGoneAway(failure)) return std::nullopt;
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text = u"\r" + descriptionOf(failure) + u"(" + numberText(failure.number()) + u")     " +
             u"\r\r" + u": FindEndRow()" + u"\r\r" +
             u"에러 내용을 알려 주시면 수정하겠습니다.     " + u"\r\r" + u"전  화 : " +
             support.telephone + u"\r\r" + u"이메일 : " + support.email;
    return m;
}

}  // namespace mailora
