#pragma once
// The login dialog: the id and password boxes filled from the remembered login, the two
// remember boxes, OK (the handshake), cancel and the sign-up page. Dragging its background moves
// it. exec() gives Accepted when the handshake closed it, Rejected on cancel and programEnds when
// the handshake ends the program.

#include <QDialog>

#include "app/loginFlow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mailora::ui {

class frmLogin : public QDialog {
    Q_OBJECT

  public:
    static constexpr int programEnds = 2;

    frmLogin(LoginFlow& flow, const ProgramState& state, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    QLabel* lblTitle = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPWD = nullptr;
    QCheckBox* chkID = nullptr;
    QCheckBox* chkPWD = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CommandButton3 = nullptr;
    QLabel* lblNotice = nullptr;

    void fill();
    void confirm();

    LoginFlow& flow_;
    bool filled_ = false;
    bool closing_ = false;
};

}  // namespace mailora::ui
