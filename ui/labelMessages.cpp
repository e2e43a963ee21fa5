#include "ui/labelMessages.h"

#include <QDir>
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
    // Page 3 gives the text for a stopped run with 3 filled in; 0 or a negative page gives the
    // test print text.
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

Message missingPostcodeQuestion(const labels::MissingPostcodes& missing) {
    Message m;
    m.icon = MessageIcon::exclamation;
    // MessageBoxPrompter shows 계속 on its OK button, so going on comes back as MessageAnswer::ok
    // and not as yes.
    m.buttons = MessageButtons::continueCancel;
    m.text = QStringLiteral(
                 "\r인쇄할 라벨 가운데 %1개에 우편번호가 없습니다 (처음: %2행).     \r\r"
                 "우편번호 없이 인쇄하려면 [계속], 우편번호를 먼저 채우려면 [취소]를 "
                 "누르십시오.     ")
                 .arg(missing.count)
                 .arg(missing.firstRow)
                 .toStdU16String();
    return m;
}

Message cutAddressQuestion(const labels::CutAddresses& cut) {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.buttons = MessageButtons::continueCancel;
    m.text = QStringLiteral(
                 "\r라벨 %1개의 주소가 칸에 다 들어가지 않습니다 (처음: %2행).     \r\r"
                 "글자를 가장 작게 줄여도 넘치는 줄은 인쇄되지 않습니다. 그대로 인쇄하려면 "
                 "[계속], 주소 칸이나 글꼴을 먼저 고치려면 [취소]를 누르십시오.     ")
                 .arg(cut.count)
                 .arg(cut.firstRow)
                 .toStdU16String();
    return m;
}

Message labelSheetUnreadMessage(const Failure& failure, const Text& sheet) {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text =
        u"\r워크시트 \"" + sheet + u"\"을 읽지 못해 라벨을 인쇄할 수 없습니다.     \r\r" +
        QStringLiteral("목록이 열려 있는지 확인한 뒤 다시 시도해 주십시오. (오류 번호 %1)     ")
            .arg(failure.number())
            .toStdU16String();
    return m;
}

Message labelListClosedMessage() {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text =
        u"\r목록 창이 닫혔습니다.     \r\r"
        u"라벨은 열려 있는 목록에서 인쇄합니다. 목록을 다시 연 뒤 인쇄해 주십시오.     ";
    return m;
}

Message pdfSavedMessage(const QString& file, int pages) {
    Message m;
    m.icon = MessageIcon::information;
    // The path is put in by the last arg call, so a %1 or %2 within a file name stays as it is.
    m.text = QStringLiteral("\r라벨 %1쪽을 PDF 파일로 저장했습니다.     \r\r%2     ")
                 .arg(pages)
                 .arg(QDir::toNativeSeparators(file))
                 .toStdU16String();
    return m;
}

Message unsavedLayoutQuestion() {
    Message m;
    m.icon = MessageIcon::question;
    m.buttons = MessageButtons::saveDiscardCancel;
    m.text =
        u"\r라벨 설정을 바꾸었습니다. 바꾼 설정을 저장하시겠습니까?     \r\r"
        u"저장: 설정을 등록하고 닫습니다.     \r"
        u"저장 안 함: 등록하지 않고 닫습니다. 바꾼 설정은 프로그램을 닫을 때까지만 인쇄에 "
        u"쓰입니다.     \r"
        u"취소: 편집을 계속합니다.     ";
    return m;
}

}  // namespace mailora::ui
