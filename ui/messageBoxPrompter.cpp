/*
 * Shows a Message as a modal box, waits for the user and translates the pressed button back into a
 * MessageAnswer. buttonsOf() and answerOf() must be kept in step: a button added to the first
 * without a case in the second would be answered as ok. ask() blocks in exec(), which runs its own
 * event loop, so other events are handled while the box is open.
 */
#include "ui/messageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace mailora::ui {
namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::critical:
            return QMessageBox::Critical;
        case MessageIcon::question:
            return QMessageBox::Question;
        case MessageIcon::exclamation:
            return QMessageBox::Warning;
        case MessageIcon::information:
            return QMessageBox::Information;
        case MessageIcon::none:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::ok:
            return QMessageBox::Ok;
        case MessageButtons::okCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::yesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::retryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::saveDiscardCancel:
            return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        case MessageButtons::continueCancel:
            // Uses the OK button for going on; ask() gives it its own word.
            return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::cancel;
        case QMessageBox::Yes:
            return MessageAnswer::yes;
        case QMessageBox::No:
            return MessageAnswer::no;
        case QMessageBox::Retry:
            return MessageAnswer::retry;
        case QMessageBox::Save:
            return MessageAnswer::save;
        case QMessageBox::Discard:
            return MessageAnswer::discard;
        default:
            return MessageAnswer::ok;
    }
}

}  // namespace

MessageAnswer MessageBoxPrompter::ask(const Message& message) {
    // An open modal window comes first, so that the box belongs to it and is not left behind it.
    // The fallback is a QPointer and turns null once its widget is destroyed; the box then has no
    // parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = parent_.data();
    QString text = QString::fromStdU16String(message.text);
    // The pairs go first: replacing single carriage returns at once would turn "\r\n" into two
    // line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(iconOf(message.icon), QString::fromStdU16String(message.title), text,
                    buttonsOf(message.buttons), parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Buttons whose words say more than a translation of Save or OK.
    const std::pair<QMessageBox::StandardButton, QString> words[] = {
        {QMessageBox::Save, QStringLiteral("저장")},
        {QMessageBox::Discard, QStringLiteral("저장 안 함")},
    };
    for (const auto& [button, word] : words)
        if (QAbstractButton* b = box.button(button)) b->setText(word);
    // No null test is needed here or below, because buttonsOf() puts these buttons in for these
    // sets.
    if (message.buttons == MessageButtons::continueCancel)
        box.button(QMessageBox::Ok)->setText(QStringLiteral("계속"));
    if (message.buttons == MessageButtons::saveDiscardCancel ||
        message.buttons == MessageButtons::continueCancel)
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("취소"));
    return answerOf(box.exec());
}

}  // namespace mailora::ui
