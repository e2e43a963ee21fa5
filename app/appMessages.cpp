#include "app/appMessages.h"

#include <QDir>

namespace mailora {
namespace {

const QString cr = QStringLiteral("\r");

QString supportLines(const Settings& s) {
    return QStringLiteral("전  화 : ") + s.supportTelephone + cr + cr +
           QStringLiteral("이메일 : ") + s.supportEmail;
}

Message exclamation(const QString& text, const QString& title = {}) {
    Message m;
    if (!title.isEmpty()) m.title = title.toStdU16String();
    m.icon = MessageIcon::exclamation;
    m.text = text.toStdU16String();
    return m;
}

}  // namespace

Message messageOf(const MessageText& text, MessageIcon icon, MessageButtons buttons) {
    Message m;
    m.title = text.title.toStdU16String();
    m.icon = icon;
    m.buttons = buttons;
    m.text = text.text.toStdU16String();
    return m;
}

Message notInstalledMessage(const Settings& s) {
    return exclamation(
        cr + QStringLiteral("이 프로그램은 넥셀이 설치된 PC에서 사용할 수 있습니다.      ") + cr +
        cr + supportLines(s));
}

Message missingTemplateMessage(const QString& programDirectory, const Settings& s) {
    QString folder = QDir::toNativeSeparators(programDirectory);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return exclamation(cr + QStringLiteral("'") + folder +
                           QStringLiteral("Mailora.nxl'을 찾을 수 없습니다.      ") + cr + cr +
                           supportLines(s),
                       QString::fromUtf16(templateTitle));
}

Message templateInUseMessage(const Settings& s, bool titled) {
    return exclamation(
        cr + QStringLiteral("열려있는 Mailora.nxl 문서를 닫고 다시 실행하시기 바랍니다.      ") +
            cr + cr + supportLines(s),
        titled ? QString::fromUtf16(templateTitle) : QString());
}

Message unknownColumnsMessage(const QString& workbook, const Settings& s) {
    return exclamation(cr + QStringLiteral("'") + workbook +
                       QStringLiteral("'에서 주소록의 열을 알 수 없습니다.      ") + cr + cr +
                       QStringLiteral("첫 행에 성명, 우편번호, 주소, 상세주소 같은 제목을 "
                                      "적은 뒤 다시 실행하시기 바랍니다.      ") +
                       cr + cr + supportLines(s));
}

Message failureReport(const Failure& f, const QString& window, const QString& procedure,
                      const Settings& s) {
    return exclamation(cr + QString::fromStdString(f.description()) + QStringLiteral("(") +
                       QString::number(f.number()) + QStringLiteral(")     ") + cr + cr + window +
                       procedure + cr + cr +
                       QStringLiteral("에러 내용을 알려 주시면 수정하겠습니다.     ") + cr + cr +
                       supportLines(s));
}

Message unhandledFailureReport(const Failure& f) {
    Message m;
    m.icon = MessageIcon::critical;
    m.text = (QStringLiteral("오류 ") + QString::number(f.number()) + cr + cr +
              QString::fromStdString(f.description()))
                 .toStdU16String();
    return m;
}

}  // namespace mailora
