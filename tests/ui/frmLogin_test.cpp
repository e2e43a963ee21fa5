#include "ui/frmLogin.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "store/registry.h"
#include "tests/support/cannedServer.h"
#include "tests/support/hangulTyping.h"
#include "tests/support/recordingPrompter.h"
#include "tests/ui/findChild.h"
#include "tests/ui/windowTestFolders.h"

namespace mailora::testing {
namespace {

// Holds one password whatever key it is asked for. With answers false, reads find nothing and
// writes are refused without touching kept, as on a machine with no keyring.
class MemoryKeyring : public PasswordKeyring {
  public:
    bool answers = true;
    std::optional<QString> kept;
    bool available() override { return answers; }
    std::optional<QString> read(const QString&) override { return answers ? kept : std::nullopt; }
    bool write(const QString&, const QString& pw) override {
        if (answers) kept = pw;
        return answers;
    }
    void remove(const QString&) override { kept.reset(); }
};

// Members are built in this order and destroyed in reverse, so the flow comes after everything it
// is given and the dialog goes first. The openUrl hook captures this, so the object must stay
// where it was built.
struct LoginWindow {
    WindowTestFolders folders;
    ProgramState state;
    RecordingPrompter prompter;
    Settings settings = Settings::defaults();
    MemoryKeyring keyring;
    LoginMemory memory{keyring};
    QList<QUrl> opened;
    LoginFlow flow{state, prompter, settings, memory,
                   LoginHooks{.openUrl = [this](const QUrl& u) { opened << u; }}};
    std::unique_ptr<ui::frmLogin> dialog;

    // Kept apart from construction so that a test can prepare what the dialog shows. The events
    // are processed so that the focus has settled before a test asks for it.
    void open() {
        dialog = std::make_unique<ui::frmLogin>(flow, state);
        dialog->show();
        QApplication::processEvents();
    }
};

// The notice names the service as the settings do, not the sibling program.
TEST(frmLogin, TheNoticeNamesTheServiceOfTheSettings) {
    LoginWindow w;
    w.settings.siteShortAddress = QStringLiteral("www.example.test");
    w.open();
    auto* notice = w.dialog->findChild<QLabel*>(QStringLiteral("lblNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(),
              QStringLiteral("www.example.test 회원 아이디와 패스워드로 로그인하세요."));
}

TEST(frmLogin, TheBoxesComeFromTheStoreAndTheKeyring) {
    LoginWindow w;
    // The leading zeros matter: an id turned into a number on the way would come back as 70.
    regWriteText(RegRoot::currentUser, QString::fromLatin1(loginKey), QStringLiteral("id"),
                 QStringLiteral("0070"));
    w.keyring.kept = QStringLiteral("비밀");
    // Starts from another state, so the check for notSignedIn below proves that opening the dialog
    // resets it.
    w.state.runState = RunState::signedIn;
    w.open();
    EXPECT_EQ(w.dialog->windowTitle(), QStringLiteral("로그인"));
    EXPECT_EQ(child<QLabel>(*w.dialog, "lblTitle")->text(),
              QStringLiteral("Mailora 8.1 — LibreOffice Calc"));
    EXPECT_EQ(child<QLineEdit>(*w.dialog, "txtID")->text(), QStringLiteral("0070"));
    EXPECT_EQ(child<QLineEdit>(*w.dialog, "txtPWD")->text(), QStringLiteral("비밀"));
    EXPECT_EQ(child<QLineEdit>(*w.dialog, "txtPWD")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QCheckBox>(*w.dialog, "chkID")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w.dialog, "chkPWD")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w.dialog, "chkPWD")->isEnabled());
    EXPECT_EQ(w.state.runState, RunState::notSignedIn);
    // The id is remembered: the user goes on with the password.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*w.dialog, "txtPWD"));
}

TEST(frmLogin, EmptyBoxesGiveTheFocusAndSendNothing) {
    LoginWindow w;
    w.open();
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*w.dialog, "txtID"));
    EXPECT_FALSE(child<QCheckBox>(*w.dialog, "chkID")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*w.dialog, "chkPWD")->isChecked());
    // The click may itself take the focus to the button, so the next check shows that it was sent
    // back to the empty box.
    QTest::mouseClick(child<QPushButton>(*w.dialog, "cmdYes"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*w.dialog, "txtID"));
    commitText(child<QLineEdit>(*w.dialog, "txtID"), QStringLiteral("김철수"));
    EXPECT_EQ(child<QLineEdit>(*w.dialog, "txtID")->text(), QStringLiteral("김철수"));
    QTest::mouseClick(child<QPushButton>(*w.dialog, "cmdYes"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*w.dialog, "txtPWD"));
    EXPECT_TRUE(w.prompter.shown().empty());
    EXPECT_TRUE(w.dialog->isVisible());
}

TEST(frmLogin, ARefusedLoginLeavesThePasswordSelectedForTypingAgain) {
    // The refusal stands in the page title, as NO in the third field between the bars; the HTTP
    // status is still 200.
    CannedServer site(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
        "<html><head><title>2015-07-01|v8.1|NO|0|0|</title></head></html>");
    LoginWindow w;
    // Changed after the flow was built, so this relies on the flow reading this very object and
    // not an earlier copy.
    w.settings.siteUrl = site.url(QString()).toString(QUrl::StripTrailingSlash);
    w.settings.downloadUrl = w.settings.siteUrl;
    w.open();
    commitText(child<QLineEdit>(*w.dialog, "txtID"), QStringLiteral("kim"));
    auto* password = child<QLineEdit>(*w.dialog, "txtPWD");
    password->setFocus();
    commitText(password, QStringLiteral("wrong"));
    QTest::mouseClick(child<QPushButton>(*w.dialog, "cmdYes"), Qt::LeftButton);
    // Asserted, not just expected, because the next line reads the first message.
    ASSERT_EQ(w.prompter.shown().size(), 1u);
    EXPECT_EQ(w.prompter.shown()[0].title, u"로그인 실패");
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), password);
    // With the whole entry selected, the next key typed replaces it.
    EXPECT_EQ(password->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(child<QLineEdit>(*w.dialog, "txtID")->text(), QStringLiteral("kim"));
}

TEST(frmLogin, WithoutAKeyringTheSavePasswordBoxIsOffAndSaysWhy) {
    LoginWindow w;
    w.keyring.answers = false;
    w.open();
    EXPECT_FALSE(child<QCheckBox>(*w.dialog, "chkPWD")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*w.dialog, "chkPWD")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w.dialog, "chkPWD")->toolTip().contains(QStringLiteral("키링")));
}

TEST(frmLogin, CancelHaltsAndSignUpOpensItsPage) {
    LoginWindow w;
    w.open();
    // Opening the page leaves the dialog up, so the same one can then be cancelled.
    QTest::mouseClick(child<QPushButton>(*w.dialog, "CommandButton3"), Qt::LeftButton);
    ASSERT_EQ(w.opened.size(), 1);
    EXPECT_EQ(w.opened[0].path(), QStringLiteral("/pass.htm"));
    QTest::mouseClick(child<QPushButton>(*w.dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(w.state.runState, RunState::halted);
    EXPECT_EQ(w.dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(w.dialog->isVisible());
}

}  // namespace
}  // namespace mailora::testing
