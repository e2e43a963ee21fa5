#include "ui/labelMessages.h"

#include <QString>

namespace mailora::ui {
namespace {

Text reason(const Failure& failure) {
    return (QString::fromUtf8(failure.what()) + QStringLiteral(" (") +
            QString::number(failure.number()) + QStringLiteral(")     "))
        .toStdU16String();
}

}  // namespace

Message labelPrintFailure(const Failure& failure, int page) {
    Message m;
    m.icon = MessageIcon::exclamation;
    const Text where = page > 0 ? QStringLiteral(
                                      "%1쪽을 인쇄하지 못해 인쇄를 멈췄습니다. "
                                      "그 앞의 쪽은 인쇄되었습니다.     ")
                                      .arg(page)
                                      .toStdU16String()
                                : Text(u"시험 인쇄를 하지 못했습니다.     ");
    m.text = u"\r" + where + u"\r\r" + reason(failure) + u"\r\r" +
             u"프린터의 연결과 설정을 확인한 뒤 다시 인쇄해 주십시오.     ";
    return m;
}

Message labelSheetFailure(const Failure& failure, const Text& sheet) {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text = u"\r워크시트 \"" + sheet + u"\"을 읽지 못했습니다.     \r\r" + reason(failure);
    return m;
}

}  // namespace mailora::ui
