/*
 * Settles what happens to an upload form and stores the decision as one text value per list file.
 * keepsUploadForm drives the rest: it turns away lists that need no question, looks for a stored
 * answer, and only when there is none asks and stores the reply. Reader and writer share the key,
 * the value name from listValueName and the two words below, so these have to change together.
 */
#include "app/uploadFormChoice.h"

#include <QFileInfo>

#include "app/rememberedLayout.h"
#include "batch/searchResultSheet.h"
#include "store/registry.h"

namespace mailora {
namespace {

const QString choicesKey = QStringLiteral("Software\\Mailora\\UploadForms");
// Changing either word makes answers already stored under it unreadable, and those lists are asked
// about again.
const QString keepText = QStringLiteral("keep");
const QString markText = QStringLiteral("mark");

}  // namespace

std::optional<FormChoice> rememberedFormChoice(const QString& listPath) {
    const RegValue value = regReadValue(RegRoot::currentUser, choicesKey, listValueName(listPath));
    if (value.kind != RegValue::Kind::text) return std::nullopt;
    if (value.text == keepText) return FormChoice::keep;
    if (value.text == markText) return FormChoice::mark;
    // An unknown word counts as no answer, so keepsUploadForm asks again and overwrites it.
    return std::nullopt;
}

void rememberFormChoice(const QString& listPath, FormChoice choice) {
    regCreateKey(RegRoot::currentUser, choicesKey);
    regWriteText(RegRoot::currentUser, choicesKey, listValueName(listPath),
                 choice == FormChoice::keep ? keepText : markText);
}

Message uploadFormQuestion(const QString& listPath) {
    const QString sheet = QString::fromUtf16(searchResultSheetName);
    Message m;
    m.icon = MessageIcon::question;
    m.buttons = MessageButtons::yesNo;
    // Both arguments go into one arg call, so a file name that itself contains %2 is not filled in
    // a second time.
    m.text = QStringLiteral(
                 "이 목록은 업로드 양식입니다 ('%1': 제목에 필수 표시 '*'가 있습니다).\r\r"
                 "예 (권장): 양식을 그대로 두고 우편번호만 적습니다. 행마다 검색 결과(상태, "
                 "참고)는 '%2' 시트에 적습니다.\r\r"
                 "아니요: 행을 색으로 표시하고 상태 열을 덧붙입니다. 업로드 사이트가 바뀐 "
                 "양식을 받지 않을 수 있습니다.\r\r"
                 "이 목록에서는 다음부터 묻지 않습니다.")
                 .arg(QFileInfo(listPath).fileName(), sheet)
                 .toStdU16String();
    return m;
}

bool keepsUploadForm(const QString& listPath, const SheetLayout& layout, Prompter& prompter) {
    if (!layout.uploadForm || layout.colourless || listPath.isEmpty()) return false;
    if (const auto kept = rememberedFormChoice(listPath)) return *kept == FormChoice::keep;
    // Only an explicit no marks the rows; any other answer keeps the form, and it is stored just
    // the same.
    const FormChoice choice = prompter.ask(uploadFormQuestion(listPath)) == MessageAnswer::no
                                  ? FormChoice::mark
                                  : FormChoice::keep;
    rememberFormChoice(listPath, choice);
    return choice == FormChoice::keep;
}

}  // namespace mailora
