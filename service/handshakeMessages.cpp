/*
 * Builds the title and text of the handshake's user messages from fixed Korean wording and the
 * contact details in the settings. Each function returns a finished MessageText and changes
 * nothing, so they can be called in any order. Lines are joined with carriage returns, and the
 * blanks at some line ends are part of the text shown.
 */
#include "service/handshakeMessages.h"

#include "base/prompter.h"

namespace mailora {
namespace {

// A single cr ends a line, and two in a row leave an empty line between paragraphs.
const QString cr = QStringLiteral("\r");
const QString productTitle = QString::fromUtf16(applicationTitle);

}  // namespace

MessageText networkErrorMessage() {
    return {QStringLiteral("네트워크 에러"),
            QStringLiteral("인터넷 연결을 확인하신 후 사용하세요  ")};
}

// Tells the user that the internet connection works, so it suits only a status a server really
// sent. A status of 500 reads "(HTTP 500)"; for 0, where no server answered, networkErrorMessage
// is the fitting text.
MessageText serviceErrorMessage(int httpStatus, const Settings& s) {
    return {QStringLiteral("서비스 오류"),
            cr + QStringLiteral("로그인 서버가 오류로 응답했습니다 (HTTP ") +
                QString::number(httpStatus) + QStringLiteral(").      ") + cr + cr +
                QStringLiteral("인터넷 연결은 정상입니다. 서버 쪽 문제이니 잠시 후 다시 "
                               "로그인하시기 바랍니다.      ") +
                cr + cr + QStringLiteral("전  화 : ") + s.supportTelephone + cr + cr +
                QStringLiteral("이메일 : ") + s.supportEmail};
}

MessageText unreadableReplyMessage(const Settings& s) {
    return {QStringLiteral("서비스 응답 오류"),
            cr + QStringLiteral("로그인 서버가 보낸 페이지를 읽을 수 없습니다.      ") + cr + cr +
                QStringLiteral("인터넷 연결은 정상입니다. 서버 주소(") + s.siteShortAddress +
                QStringLiteral(")가 맞는지 확인하시고, 잠시 후 다시 로그인하시기 바랍니다.      ") +
                cr + cr + QStringLiteral("전  화 : ") + s.supportTelephone + cr + cr +
                QStringLiteral("이메일 : ") + s.supportEmail};
}

MessageText loginFailureMessage(const Settings& s) {
    return {QStringLiteral("로그인 실패"),
            QStringLiteral("아이디 또는 비밀번호가 틀렸습니다.") + cr + cr +
                QStringLiteral("현재 입력하신 아이디가 Addrix에 등록되어 있지 않거나,     ") + cr +
                cr + QStringLiteral("아이디 또는 패스워드를 잘못 입력 하셨습니다.") + cr + cr +
                s.siteUrl};
}

// The question asks whether to stop the postcode search, so yes means stop and no means carry on
// with the present program. The service's version appears in the title.
MessageText upgradeQuestion(const QString& serviceVersion, const Settings& s) {
    return {QStringLiteral(" 업그레이드 알림 (") + serviceVersion + QStringLiteral(")"),
            QStringLiteral("프로그램이 업그레이드 되었습니다.") + cr + cr +
                QStringLiteral("아래 홈페이지에서 새 프로그램으로 교체하시기 바랍니다.    ") + cr +
                cr + QStringLiteral("우편번호 검색을 중지하시겠습니까?") + cr + cr + s.siteUrl};
}

MessageText installAdvice(const Settings& s) {
    return {productTitle,
            cr + QStringLiteral("열려있는 Mailora.nxl 문서를 닫거나,") + cr + cr +
                QStringLiteral("다른이름으로 저장하고 새 프로그램을 설치하시기 바랍니다.") + cr +
                cr + QStringLiteral("전  화 : ") + s.supportTelephone + cr + cr +
                QStringLiteral("이메일: ") + s.supportEmail};
}

// The lines "A" and "B" give a blank line, A, B, another blank line and the short address. An
// empty list leaves only the address under blank lines.
MessageText noticeMessage(const QStringList& lines, const Settings& s) {
    return {productTitle,
            cr + lines.join(cr) + QStringLiteral("   ") + cr + cr + s.siteShortAddress};
}

// columns is placed as it stands inside the parentheses that follow the word for address.
MessageText consentQuestion(const Settings& s, const QString& columns) {
    return {
        QStringLiteral(" Mailora 서비스 이용동의"),
        QStringLiteral("* 도로명주소 검색은 검색에 필요한 주소(") + columns +
            QStringLiteral(")는 서버로 전송하나, 성명 직함등 개인정보는 전송하지 않습니다.   ") +
            cr + cr + s.siteShortAddress + cr + cr +
            QStringLiteral("도로명주소 검색 서비스를 이용하시겠습니까 ?")};
}

}  // namespace mailora
