#include "ui/frmCandidates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "batch/handChoice.h"

namespace mailora::ui {
namespace {

QString qText(const Text& text) {
    return QString::fromStdU16String(text);
}

QLabel* namedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

frmCandidates::frmCandidates(SheetHost& host, const SheetLayout& layout,
                             const CandidateSearch& search, today::TodayStore* today,
                             QWidget* parent)
    : QWidget(parent),
      host_(host),
      layout_(layout),
      search_(search),
      store_(today),
      lblRow_(namedLabel("lblRow", this)),
      txtAddress_(new QLineEdit(this)),
      lblDetail_(namedLabel("lblDetail", this)),
      lstCandidates_(new QTreeWidget(this)),
      chkFixAddress_(new QCheckBox(QStringLiteral("주소도 고치기"), this)),
      lblMessage_(namedLabel("lblMessage", this)) {
    setObjectName(QStringLiteral("frmCandidates"));
    // A tool window over the spreadsheet, as the main window is.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("우편번호 후보"));

    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->setClearButtonEnabled(true);
    txtAddress_->installEventFilter(this);
    lblDetail_->setTextFormat(Qt::PlainText);
    lblRow_->setTextFormat(Qt::PlainText);
    lblMessage_->setTextFormat(Qt::PlainText);

    lstCandidates_->setObjectName(QStringLiteral("lstCandidates"));
    lstCandidates_->setColumnCount(3);
    lstCandidates_->setHeaderLabels(
        {QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("일치")});
    lstCandidates_->setRootIsDecorated(false);
    lstCandidates_->setUniformRowHeights(true);
    lstCandidates_->setAllColumnsShowFocus(true);
    lstCandidates_->header()->setStretchLastSection(false);
    lstCandidates_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstCandidates_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstCandidates_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lstCandidates_->installEventFilter(this);

    chkFixAddress_->setObjectName(QStringLiteral("chkFixAddress"));
    chkFixAddress_->setToolTip(
        QStringLiteral("주소 칸에 우편번호부의 지명을 쓰고, 번지와 나머지 주소는 그대로 둡니다."));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addWidget(lblRow_);
    box->addWidget(txtAddress_);
    box->addWidget(lblDetail_);
    box->addWidget(lstCandidates_, 1);
    box->addWidget(chkFixAddress_);
    box->addWidget(lblMessage_);
    resize(560, 360);

    connect(txtAddress_, &QLineEdit::textChanged, this, &frmCandidates::refresh);
    connect(txtAddress_, &QLineEdit::returnPressed, this, &frmCandidates::choose);
    // Enter in the list is taken by the event filter; activation would also follow a single
    // click in some styles.
    connect(lstCandidates_, &QTreeWidget::itemDoubleClicked, this, &frmCandidates::choose);
    setFocusProxy(txtAddress_);
}

void frmCandidates::showRow(int row) {
    row_ = row;
    const RowAddress a = rowAddress(host_, layout_, row);
    detail_ = a.detail;
    host_.select({layout_.address, row});
    lblRow_->setText(QStringLiteral("%1행").arg(row));
    lblDetail_->setText(detail_.empty() ? QString()
                                        : QStringLiteral("상세주소: ") + qText(detail_));
    lblDetail_->setVisible(!detail_.empty());
    lblMessage_->clear();
    // The tick box keeps its state: the user who corrects one address corrects the next ones too.
    txtAddress_->setText(qText(a.address));
    refresh();  // also when the text did not change
    txtAddress_->setFocus();
}

void frmCandidates::refresh() {
    const Text address = txtAddress_->text().toStdU16String();
    today_.clear();
    if (store_) {
        try {
            today_ = today::todayCandidates(*store_, address, shownCandidates);
        } catch (const Failure&) {
            // A store that fails mid-way leaves the book's candidates.
        }
    }
    candidates_ = search_.find(address, detail_, shownCandidates);
    lstCandidates_->clear();
    for (const today::TodayCandidate& c : today_) {
        auto* item = new QTreeWidgetItem(lstCandidates_,
                                         {qText(c.postcode), qText(c.place), qText(c.agreed)});
        item->setToolTip(1, qText(c.place));
    }
    for (const Candidate& c : candidates_) {
        auto* item = new QTreeWidgetItem(
            lstCandidates_, {qText(c.postcode), qText(c.place), qText(agreedText(c.agreed))});
        item->setToolTip(1, qText(c.place));
    }
    if (lstCandidates_->topLevelItemCount() > 0)
        lstCandidates_->setCurrentItem(lstCandidates_->topLevelItem(0));
    if (row_ > 0 && candidates_.empty() && today_.empty())
        lblMessage_->setText(QStringLiteral("우편번호부에 맞는 후보가 없습니다."));
    else if (lblMessage_->text() == QStringLiteral("우편번호부에 맞는 후보가 없습니다."))
        lblMessage_->clear();
}

void frmCandidates::moveInList(int steps) {
    const int count = lstCandidates_->topLevelItemCount();
    // An empty list would give clamp the bounds 0 and -1, which it does not allow. Otherwise moves
    // stop at the ends: with 5 items and the fourth current, 10 steps down select the last and 10
    // up the first.
    if (count == 0) return;
    const int current = lstCandidates_->indexOfTopLevelItem(lstCandidates_->currentItem());
    const int next = std::clamp(current + steps, 0, count - 1);
    lstCandidates_->setCurrentItem(lstCandidates_->topLevelItem(next));
}

void frmCandidates::choose() {
    const int index = lstCandidates_->indexOfTopLevelItem(lstCandidates_->currentItem());
    const int todayCount = static_cast<int>(today_.size());
    if (row_ <= 0 || index < 0 || index >= todayCount + static_cast<int>(candidates_.size()))
        return;
    // A today's candidate gives its code only: its place is a span of numbers, no address.
    std::optional<Text> corrected;
    Text postcode;
    if (index < todayCount) {
        postcode = today_[index].postcode;
    } else {
        const Candidate& chosen = candidates_[index - todayCount];
        postcode = chosen.postcode;
        if (chkFixAddress_->isChecked())
            corrected = search_.correctedAddress(txtAddress_->text().toStdU16String(), chosen);
    }
    writeHandChoice(host_, layout_, row_, postcode, corrected);
    const int done = row_;
    const int next = nextUnresolvedRow(host_, layout_, done);
    if (next == 0) {
        host_.select({layout_.address, done});
        lblMessage_->setText(
            QStringLiteral("%1행에 %2을(를) 넣었습니다. 남은 미처리 주소가 없습니다.")
                .arg(done)
                .arg(qText(postcode)));
        return;
    }
    showRow(next);
    const QString none = lblMessage_->text();  // the next row may have no candidate
    lblMessage_->setText(
        QStringLiteral("%1행에 %2을(를) 넣었습니다.").arg(done).arg(qText(postcode)) +
        (none.isEmpty() ? QString() : QStringLiteral(" ") + none));
}

// Returning true swallows the key. Enter in the edit box is not handled here: it passes on and
// reaches choose through returnPressed.
bool frmCandidates::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The arrows reach the list from the edit box, so that typing and choosing need no mouse.
    if (watched == txtAddress_) {
        switch (key->key()) {
            case Qt::Key_Down:
                moveInList(1);
                return true;
            case Qt::Key_Up:
                moveInList(-1);
                return true;
            case Qt::Key_PageDown:
                moveInList(10);
                return true;
            case Qt::Key_PageUp:
                moveInList(-10);
                return true;
            default:
                break;
        }
    }
    if (watched == lstCandidates_ &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        choose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the keys the focused child leaves unhandled. close goes through closeEvent, so Escape
// returns the focus to the sheet just as the close button does.
void frmCandidates::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCandidates::closeEvent(QCloseEvent* event) {
    event->accept();
    // The window system would give the focus to the main window, the closed window's parent;
    // the user's work is in the sheet. A host that has gone away has no window to focus.
    try {
        // A Failure leaving this handler would pass through Qt's event dispatch, which does not
        // support exceptions, so it ends here.
        host_.focusWindow();
    } catch (const Failure&) {
    }
}

}  // namespace mailora::ui
