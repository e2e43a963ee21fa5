#include "ui/frmLogin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace mailora::ui {

frmLogin::frmLogin(LoginFlow& flow, const ProgramState& state, QWidget* parent)
    : QDialog(parent), flow_(flow) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("로그인"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    lblTitle = new QLabel(state.caption(), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);
    lblTitle->installEventFilter(this);

    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    txtPWD->setEchoMode(QLineEdit::Password);
    txtPWD->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    chkID = new QCheckBox(QStringLiteral("아이디"), this);
    chkID->setObjectName(QStringLiteral("chkID"));
    chkPWD = new QCheckBox(QStringLiteral("패스워드 저장"), this);
    chkPWD->setObjectName(QStringLiteral("chkPWD"));
    cmdYes = new QPushButton(QStringLiteral("확 인"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdCancel = new QPushButton(QStringLiteral("취 소"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    CommandButton3 = new QPushButton(QStringLiteral(" 회원가입 /정보수정"), this);
    CommandButton3->setObjectName(QStringLiteral("CommandButton3"));
    // The service as the settings name it everywhere (the site's short address).
    lblNotice = new QLabel(flow.settings().siteShortAddress +
                               QStringLiteral(" 회원 아이디와 패스워드로 로그인하세요."),
                           this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    for (QPushButton* b : {cmdCancel, CommandButton3}) b->setAutoDefault(false);
    cmdYes->setDefault(true);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("아 이 디"), this), 0, 0);
    boxes->addWidget(txtID, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("패스워드"), this), 1, 0);
    boxes->addWidget(txtPWD, 1, 1);
    boxes->addWidget(cmdYes, 0, 2, 2, 1);
    cmdYes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* checks = new QHBoxLayout;
    checks->addWidget(new QLabel(QStringLiteral("저장:"), this));
    checks->addWidget(chkID);
    checks->addWidget(chkPWD);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CommandButton3);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(boxes);
    layout->addLayout(checks);
    layout->addWidget(lblNotice);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();

    connect(cmdYes, &QPushButton::clicked, this, &frmLogin::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::reject);
    connect(CommandButton3, &QPushButton::clicked, this, [this] { flow_.openSignUp(); });
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get further show events; filling again would overwrite what the user has typed.
    if (!filled_) fill();
}

void frmLogin::fill() {
    // Set before flow_.activate(), so a show event arriving during that call cannot start a second
    // fill.
    filled_ = true;
    const RememberedLogin login = flow_.activate();
    txtID->setText(login.id);
    txtPWD->setText(login.password);
    chkID->setChecked(login.saveId);
    if (flow_.keyringAvailable()) {
        chkPWD->setChecked(login.savePassword);
    } else {
        chkPWD->setChecked(false);
        chkPWD->setEnabled(false);
        chkPWD->setToolTip(
            QStringLiteral("이 컴퓨터에는 비밀번호를 안전하게 보관할 키링(Secret Service)이 없어 "
                           "패스워드를 저장할 수 없습니다."));
    }
    // The user types where the login still lacks something: the id, or the password of a
    // remembered id.
    if (txtID->text().isEmpty())
        txtID->setFocus();
    else
        txtPWD->setFocus();
}

void frmLogin::confirm() {
    // Drops a second click or Enter while a submit is still running, and any that comes after the
    // dialog has ended.
    if (closing_ || flow_.running()) return;
    cmdYes->setEnabled(false);
    const LoginStep step = flow_.submit({txtID->text(), txtPWD->text(), chkID->isChecked(),
                                         chkPWD->isEnabled() && chkPWD->isChecked()});
    cmdYes->setEnabled(true);
    // reject() may have run while submit() was working; the dialog is then already closed and the
    // step must not end it a second time.
    if (closing_) return;
    switch (step.kind) {
        case LoginStep::Kind::emptyId:
            txtID->setFocus();
            break;
        case LoginStep::Kind::emptyPassword:
            txtPWD->setFocus();
            break;
        case LoginStep::Kind::refused:
            // Selected, so that typing the password again replaces the refused one.
            txtPWD->setFocus();
            txtPWD->selectAll();
            break;
        case LoginStep::Kind::stayOpen:
            break;
        case LoginStep::Kind::close:
            closing_ = true;
            accept();
            break;
        case LoginStep::Kind::programEnds:
            closing_ = true;
            // The value 2 differs from QDialog's Rejected (0) and Accepted (1), so the caller of
            // exec() can tell this end from both.
            done(programEnds);
            break;
    }
}

// Reached from the cancel button, Escape and the close box alike. The flow is told before the
// dialog closes, and a dialog already ending is left alone.
void frmLogin::reject() {
    if (closing_) return;
    closing_ = true;
    flow_.cancel();
    QDialog::reject();
}

void frmLogin::mousePressEvent(QMouseEvent* event) {
    // startSystemMove() gives false where the platform cannot move windows this way; the press
    // then gets its ordinary handling.
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove())
        return;
    QDialog::mousePressEvent(event);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTitle && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace mailora::ui
