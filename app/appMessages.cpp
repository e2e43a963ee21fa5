/*
 * Builds the texts of the program's dialog boxes as Message values and hands them back; nothing is
 * shown here. Plain warnings go through exclamation, which adds the exclamation icon, while
 * ready-made title and text pairs go through messageOf; the remaining functions fill a Message
 * themselves because they need another icon or other buttons. Text is put together as QString and
 * turned into UTF-16 as the last step. Messages that take Settings and point the user to support
 * end with the block from supportLines.
 */
#include "app/appMessages.h"

#include <QDir>
#include <QFileInfo>

#include "batch/runTexts.h"

namespace mailora {
namespace {

// One starts a new line and two leave a blank line between paragraphs. Many texts also begin with
// one, which puts an empty line above the first sentence.
const QString cr = QStringLiteral("\r");

QString supportLines(const Settings& s) {
    return QStringLiteral("전  화 : ") + s.supportTelephone + cr + cr +
           QStringLiteral("이메일 : ") + s.supportEmail;
}

// An empty title leaves the one a new Message starts with, and the buttons keep their default too.
// A caller that needs other buttons sets them on the result, as listClosedMessage does.
Message exclamation(const QString& text, const QString& title = {}) {
    Message m;
    if (!title.isEmpty()) m.title = title.toStdU16String();
    m.icon = MessageIcon::exclamation;
    m.text = text.toStdU16String();
    return m;
}

}  // namespace

// Unlike exclamation, this assigns the title even when it is empty, so the MessageText decides the
// title completely.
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
        cr +
        QStringLiteral("이 프로그램은 LibreOffice Calc가 설치된 PC에서 사용할 수 있습니다.      ") +
        cr + cr + supportLines(s));
}

Message missingTemplateMessage(const QString& programDirectory, const Settings& s) {
    // Converting first matters: the check below compares with the platform's own separator. On
    // Linux "/opt/app" becomes "/opt/app/" and the text names '/opt/app/Mailora.nxl', while "/"
    // stays as it is.
    QString folder = QDir::toNativeSeparators(programDirectory);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return exclamation(cr + QStringLiteral("'") + folder +
                           QStringLiteral("Mailora.nxl'을 찾을 수 없습니다.      ") + cr + cr +
                           supportLines(s),
                       QString::fromUtf16(templateTitle));
}

Message templateInUseMessage(const Settings& s, bool titled) {
    // When titled is false the empty string passed as the title makes exclamation keep the default
    // one.
    return exclamation(
        cr + QStringLiteral("열려있는 Mailora.nxl 문서를 닫고 다시 실행하시기 바랍니다.      ") +
            cr + cr + supportLines(s),
        titled ? QString::fromUtf16(templateTitle) : QString());
}

Message unknownColumnsMessage(const QString& workbook, const Settings& s) {
    // The workbook is shown exactly as passed, with its folder if it has one; the messages below
    // cut it down to the file name.
    return exclamation(cr + QStringLiteral("'") + workbook +
                       QStringLiteral("'에서 주소록의 열을 알 수 없습니다.      ") + cr + cr +
                       QStringLiteral("첫 행에 성명, 우편번호, 주소, 상세주소 같은 제목을 "
                                      "적은 뒤 다시 실행하시기 바랍니다.      ") +
                       cr + cr + supportLines(s));
}

// Puts together four paragraphs in a fixed order: the file name with the problem's words in
// parentheses, the advice for that problem, the file's folder, and what the program does next.
// Only the advice depends on problem, and only the last paragraph on then.
Message unopenableMessage(const QString& workbook, WorkbookProblem problem, Then then) {
    QString advice;
    switch (problem) {
        case WorkbookProblem::passwordProtected:
            advice = QStringLiteral("LibreOffice Calc에서 암호를 풀고 저장한 뒤 다시 여십시오.");
            break;
        case WorkbookProblem::damaged:
            advice = QStringLiteral(
                "LibreOffice Calc가 통합 문서로 읽을 수 없는 파일입니다. "
                "xlsx, xls, ods 또는 CSV 파일을 여십시오.");
            break;
        // Takes every problem other than a password or a damaged file, so a new WorkbookProblem
        // value gets the advice to close the file or make it writable until it has a case of its
        // own.
        default:
            advice = QStringLiteral("파일을 닫거나 쓸 수 있게 한 뒤 다시 여십시오.");
            break;
    }
    // The last branch stands for Then::templateList; a value added to Then would also end up
    // there.
    const QString now = then == Then::programEnds ? QStringLiteral("프로그램을 마칩니다.")
                        : then == Then::listBefore
                            ? QStringLiteral("열려 있던 목록으로 계속합니다.")
                            : QStringLiteral("Mailora 주소록 서식(Mailora.nxl)으로 계속합니다.");
    return exclamation(cr + QStringLiteral("'") + QFileInfo(workbook).fileName() +
                       QStringLiteral("' 파일을 열 수 없습니다 (") +
                       QString::fromStdU16String(Text(koreanProblemWords(problem))) +
                       QStringLiteral(").      ") + cr + cr + advice + cr + cr +
                       QDir::toNativeSeparators(QFileInfo(workbook).absolutePath()) + cr + cr +
                       now);
}

Message leftListChangedMessage(const QString& workbook) {
    Message m;
    m.icon = MessageIcon::question;
    m.buttons = MessageButtons::saveDiscardCancel;
    // A single arg call fills %1 and does not scan the inserted name again, so a file called
    // "50%1.xlsx" appears unchanged.
    m.text = QStringLiteral(
                 "'%1' 목록에 저장하지 않은 변경 내용이 있습니다.\r\r"
                 "새 목록을 열었으므로 이 목록은 닫습니다. 닫기 전에 변경 내용을 "
                 "저장하시겠습니까?\r\r취소를 누르면 이 목록은 열어 둡니다.")
                 .arg(QFileInfo(workbook).fileName())
                 .toStdU16String();
    return m;
}

// The buttons stay at their default because there is nothing to choose: the list remains open
// whatever the user presses.
Message leftListNotSavedMessage(const QString& workbook) {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text = QStringLiteral(
                 "'%1' 목록을 저장할 수 없어 열어 둡니다 (읽기 전용 파일이거나 "
                 "다른 프로그램이 열고 있습니다).\r\r"
                 "LibreOffice Calc에서 다른 이름으로 저장하시기 바랍니다.")
                 .arg(QFileInfo(workbook).fileName())
                 .toStdU16String();
    return m;
}

Message dashesRemovedMessage(ColumnCode column, int cells) {
    Message m;
    m.icon = MessageIcon::information;
    const QString where = QStringLiteral("우편번호 열(") +
                          QString::fromStdString(columnName(column)) + QStringLiteral(")");
    // The parentheses make the conversion apply to whichever sentence was chosen. Zero cells, or a
    // negative count, gives the sentence that there was nothing to remove.
    m.text = (cells > 0 ? cr + where + QStringLiteral("의 셀 ") +
                              QString::fromStdU16String(countText(cells)) +
                              QStringLiteral("개에서 '-'를 지웠습니다.     ")
                        : cr + where + QStringLiteral("에 지울 '-'가 없습니다.     "))
                 .toStdU16String();
    return m;
}

// The text has one of three middles. With stoppedRow 120 and discarded true it says that the
// results are lost and how many rows must be searched again; with 120 and false it says that the
// search resumes at rows without a postcode; with 0 it goes straight to the question. So discarded
// counts only after a stopped run, and searchAgain only when discarded is true as well.
Message listClosedMessage(int stoppedRow, bool discarded, int searchAgain) {
    QString text = cr + QStringLiteral("목록 창(LibreOffice Calc)이 닫혔습니다.      ") + cr + cr;
    if (stoppedRow > 0 && discarded)
        text += QStringLiteral("검색은 ") + QString::number(stoppedRow) +
                QStringLiteral("행에서 멈췄고, 목록을 저장하지 않고 닫아서 이번 검색 결과는 ") +
                QStringLiteral("모두 버려졌습니다.      ") + cr + cr +
                QStringLiteral("목록을 다시 열면 ") +
                QString::fromStdU16String(countText(searchAgain)) +
                QStringLiteral("행을 다시 검색해야 합니다.      ") + cr + cr;
    else if (stoppedRow > 0)
        text += QStringLiteral("검색은 ") + QString::number(stoppedRow) +
                QStringLiteral("행에서 멈췄습니다. 목록을 다시 열고 우편번호검색을 누르면 ") +
                QStringLiteral("우편번호가 없는 행부터 이어서 검색합니다.      ") + cr + cr;
    text += QStringLiteral("목록을 다시 여시겠습니까? (아니요: 프로그램을 마칩니다)");
    Message m = exclamation(text);
    m.buttons = MessageButtons::yesNo;
    return m;
}

Message failureReport(const Failure& f, const QString& window, const QString& procedure,
                      const Settings& s) {
    // window and procedure are joined with nothing between them, so procedure has to bring its own
    // punctuation: "frmMain" and ": Activate()" read "frmMain: Activate()".
    return exclamation(cr + QString::fromStdString(f.description()) + QStringLiteral("(") +
                       QString::number(f.number()) + QStringLiteral(")     ") + cr + cr + window +
                       procedure + cr + cr +
                       QStringLiteral("에러 내용을 알려 주시면 수정하겠습니다.     ") + cr + cr +
                       supportLines(s));
}

QString consentColumnsText(const SheetLayout& layout) {
    // The address column is used without a check and must be a real one; only the detail column
    // may be noColumn. With address D and no detail the text ends in "D열", with detail E in "D,
    // E열".
    QString columns = QString::fromStdString(columnName(layout.address));
    if (layout.detail != noColumn)
        columns += QStringLiteral(", ") + QString::fromStdString(columnName(layout.detail));
    return QString::fromStdU16String(layout.sheet) + QStringLiteral(" 시트의 ") + columns +
           QStringLiteral("열");
}

Message consentMessage(const Settings& s, const SheetLayout& layout) {
    return messageOf(consentQuestion(s, consentColumnsText(layout)), MessageIcon::information,
                     MessageButtons::yesNo);
}

// Takes no Settings, so it can be built where none are at hand, and therefore carries no support
// lines.
Message unhandledFailureReport(const Failure& f) {
    Message m;
    m.icon = MessageIcon::critical;
    m.text = (QStringLiteral("오류 ") + QString::number(f.number()) + cr + cr +
              QString::fromStdString(f.description()))
                 .toStdU16String();
    return m;
}

}  // namespace mailora
