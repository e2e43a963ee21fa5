#include "ui/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/appMessages.h"
#include "app/uploadFormChoice.h"
#include "batch/findEndRow.h"
#include "batch/handChoice.h"
#include "ui/frmCandidates.h"
#include "ui/frmColumns.h"
#include "ui/frmLabel.h"
#include "ui/frmLogin.h"
#include "ui/frmTodayImport.h"
#include "ui/labelMessages.h"

namespace mailora::ui {
namespace {

Message notice(const QString& text) {
    Message m;
    m.icon = MessageIcon::exclamation;
    m.text = text.toStdU16String();
    return m;
}

}  // namespace

// Gives the window's place at the right of the host, as if the host were narrowed where room is
// short. With a screen 1920 wide at 0, a host filling it, a window of 300 and a gap of 10,
// hostRight is 1920 - 300 - 10 = 1610 and x is 1620.
QRect besideHost(const QRect& screen, const QSize& own, const QRect& host) {
    const int left = std::max(host.left(), screen.left());
    // The host gives up what the window needs at its right, but keeps half the screen.
    const int hostRight =
        std::max(std::min(left + host.width(), screen.right() + 1 - own.width() - besideGap),
                 left + std::min(host.width(), screen.width() / 2));
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp requires; a window wider than the screen
    // starts at its left edge.
    const int x = std::clamp(hostRight + besideGap, screen.left(),
                             std::max(screen.left(), screen.right() + 1 - own.width()));
    const int y = std::clamp(host.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - own.height()));
    return QRect(QPoint(x, y), own);
}

frmMain::frmMain(Parts parts)
    : parts_(std::move(parts)),
      boxes_(this),
      prompter_(parts_.prompter ? *parts_.prompter : static_cast<Prompter&>(boxes_)),
      memory_(parts_.keyring) {
    setObjectName(QStringLiteral("frmMain"));
    // An ordinary window beside the spreadsheet's, never held above other applications.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(parts_.state.caption());

    makeControls();
    layOutControls();
    makeCores();
    connectControls();
}

void frmMain::makeControls() {
    cmdSearch1 = new QPushButton(QStringLiteral("우편번호검색"), this);
    cmdSearch1->setObjectName(QStringLiteral("cmdSearch1"));
    cmdSearch2 = new QPushButton(QStringLiteral("전체다시검색"), this);
    cmdSearch2->setObjectName(QStringLiteral("cmdSearch2"));
    CB2 = new QPushButton(QStringLiteral("우편번호 '-' 제거"), this);
    CB2->setObjectName(QStringLiteral("CB2"));
    Command1 = new QPushButton(QStringLiteral("주소 라벨 인쇄"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdCandidates = new QPushButton(QStringLiteral("후보 보기"), this);
    cmdCandidates->setObjectName(QStringLiteral("cmdCandidates"));
    cmdNextUnresolved = new QPushButton(QStringLiteral("다음 미처리"), this);
    cmdNextUnresolved->setObjectName(QStringLiteral("cmdNextUnresolved"));
    cmdOpenList = new QPushButton(QStringLiteral("목록 열기"), this);
    cmdOpenList->setObjectName(QStringLiteral("cmdOpenList"));
    cmdImportToday = new QPushButton(QString::fromUtf16(todayImportTitle), this);
    cmdImportToday->setObjectName(QStringLiteral("cmdImportToday"));
    lblTodayStore = new QLabel(this);
    lblTodayStore->setObjectName(QStringLiteral("lblTodayStore"));
    lblTodayStore->setAlignment(Qt::AlignCenter);
    chkRoadAddress = new QCheckBox(QStringLiteral("도로명주소도 쓰기"), this);
    chkRoadAddress->setObjectName(QStringLiteral("chkRoadAddress"));
    Label1 = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(parts_.settings.siteUrl.toHtmlEscaped(),
                                 parts_.settings.siteShortAddress.toHtmlEscaped()),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont link(QStringLiteral("Bookman Old Style"));
    link.setStyleHint(QFont::Serif);
    Label1->setFont(link);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblList = new QLabel(this);
    lblList->setObjectName(QStringLiteral("lblList"));
    lblList->setAlignment(Qt::AlignCenter);
    // A line of its own however long the sheet's name: the window keeps its size.
    lblList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblList->setMinimumHeight(lblList->fontMetrics().height());
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 100);
    PB1->setTextVisible(false);
    PB1->setFixedHeight(8);
    PB1->hide();
}

void frmMain::layOutControls() {
    auto* grid = new QGridLayout;
    grid->addWidget(cmdSearch1, 0, 0);
    grid->addWidget(cmdSearch2, 0, 1);
    grid->addWidget(CB2, 1, 0);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(cmdNextUnresolved, 2, 0);
    grid->addWidget(cmdOpenList, 3, 0);
    grid->addWidget(cmdCandidates, 2, 1);
    grid->addWidget(cmdImportToday, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(grid);
    layout->addWidget(lblList);
    layout->addWidget(lblTodayStore);
    layout->addWidget(chkRoadAddress, 0, Qt::AlignHCenter);
    layout->addWidget(Label1);
    layout->addWidget(PB1);
    for (QPushButton* b : {cmdSearch1, cmdSearch2, CB2, Command1}) b->setMinimumWidth(140);
    // Wide enough for the caption to show whole in the title bar, beside the frame's icon and its
    // three buttons (a bold title font is wider than the window's).
    QFont title = font();
    title.setBold(true);
    const int captionWidth =
        QFontMetrics(title).horizontalAdvance(parts_.state.caption()) * 11 / 10 + 110;
    setFixedSize(std::max(sizeHint().width(), captionWidth),
                 sizeHint().height() + PB1->sizeHint().height());
}

// The cores the window drives: the progress window, start-up, the commands and the login.
void frmMain::makeCores() {
    doro_ = std::make_unique<frmDoro>(parts_.settings, this);
    doro_->setWindowFlag(Qt::Dialog);
    doro_->askBeforeCancel([this] {
        Message m =
            notice(QStringLiteral("우편번호 검색 중입니다.\r\r검색을 취소하시겠습니까? "
                                  "검색한 행까지는 목록에 남습니다."));
        m.buttons = MessageButtons::yesNo;
        m.icon = MessageIcon::question;
        return prompter_.ask(m) == MessageAnswer::yes;
    });

    StartupView view;
    view.provisioning.showProgress = [this](bool shown) { PB1->setVisible(shown); };
    view.provisioning.setProgress = [this](int percent) { PB1->setValue(std::min(percent, 100)); };
    view.provisioning.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    view.setTopmost = [this](bool on) { setTopmost(on); };
    view.askColumns =
        parts_.askColumns ? parts_.askColumns : [this](const LayoutDetection& detection) {
            return askColumns(detection);
        };
    const FileFetcher fetch = networkFetcher();
    startup_ = std::make_unique<Startup>(parts_.state, parts_.host, prompter_, parts_.settings,
                                         parts_.paths, view, fetch);

    CommandHooks hooks;
    hooks.setTopmost = view.setTopmost;
    hooks.showLogin = [this] { return showLogin(); };
    hooks.openUrl = [this](const QUrl& url) { openUrl(url); };
    hooks.beforeRunMessage = [this] { doro_->finishPass(); };
    hooks.fetch = fetch;
    hooks.view = view.provisioning;
    hooks.progress = this;
    hooks.driver = doro_.get();
    commands_ =
        std::make_unique<MainCommands>(parts_.state, parts_.host, prompter_, parts_.settings,
                                       CommandData{parts_.online, parts_.shippedRoadTable}, hooks);
    login_ =
        std::make_unique<LoginFlow>(parts_.state, prompter_, parts_.settings, memory_,
                                    LoginHooks{.openUrl = [this](const QUrl& url) { openUrl(url); },
                                               .setTopmost = view.setTopmost,
                                               .quitHost = [this] { parts_.host.quit(); }});
}

void frmMain::connectControls() {
    connect(cmdSearch1, &QPushButton::clicked, this,
            [this] { run([this] { return search(SearchMode::missingPostcodes); }); });
    connect(cmdSearch2, &QPushButton::clicked, this,
            [this] { run([this] { return search(SearchMode::everyRow); }); });
    chkRoadAddress->setChecked(commands_->roadAddress());
    connect(chkRoadAddress, &QCheckBox::toggled, this,
            [this](bool on) { commands_->setRoadAddress(on); });
    showTodayStore();
    connect(CB2, &QPushButton::clicked, this,
            [this] { run([this] { return commands_->removeDashes(); }); });
    connect(Label1, &QLabel::linkActivated, this, [this] { commands_->openSite(); });
    connect(Command1, &QPushButton::clicked, this, &frmMain::openLabels);
    connect(cmdCandidates, &QPushButton::clicked, this, &frmMain::openCandidates);
    // The host tells of double-clicks on its own thread: the news is only posted to this one.
    parts_.host.onDoubleClick([this] {
        QMetaObject::invokeMethod(
            this, [this] { cellDoubleClicked(); }, Qt::QueuedConnection);
    });
    connect(cmdNextUnresolved, &QPushButton::clicked, this,
            [this] { run([this] { return commands_->selectNextUnresolved(); }); });
    connect(cmdOpenList, &QPushButton::clicked, this, &frmMain::openList);
    connect(cmdImportToday, &QPushButton::clicked, this, &frmMain::importToday);
    cmdSearch1->setDefault(true);
    cmdSearch1->setFocus();
}

frmMain::~frmMain() {
    // The host's callback captures this window, so it is taken back before the window goes.
    parts_.host.onDoubleClick({});
}

// Only brings the window to the front once; switching off does nothing, because no lasting flag
// was set.
void frmMain::setTopmost(bool on) {
    if (on && isVisible()) raise();
}

void frmMain::placeBesideHost() {
    const QPoint hostAt(static_cast<int>(parts_.host.left()), static_cast<int>(parts_.host.top()));
    QScreen* screen = QGuiApplication::screenAt(hostAt);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize own = frameGeometry().size();
    // The host tells where its window's inside is; the window manager frames it as it frames
    // this window, so a host at the top of the screen has its title bar above it.
    const int titleHeight = std::max(0, geometry().top() - frameGeometry().top());
    const int border = std::max(0, geometry().left() - frameGeometry().left());
    const int hostLeft = std::max(hostAt.x(), area.left() + border);
    const int hostTop = std::max(hostAt.y(), area.top() + titleHeight);
    const int hostWidth = static_cast<int>(parts_.host.width());
    const QRect beside = besideHost(area, own,
                                    QRect(QPoint(hostLeft - border, hostTop - titleHeight),
                                          QSize(hostWidth + 2 * border, own.height())));
    const int fitting = beside.left() - besideGap - hostLeft - border;
    if (fitting < hostWidth || hostLeft != hostAt.x() || hostTop != hostAt.y())
        parts_.host.moveWindow(hostLeft, hostTop, std::min(fitting, hostWidth));
    move(beside.topLeft());
    showListColumns();
}

void frmMain::showListColumns() {
    const SheetLayout& layout = parts_.state.layout;
    int count = 0;
    for (const LayoutRole role : layoutRoles)
        if (const char c = layout.column(role); c != noColumn) count = std::max(count, c - 'A' + 1);
    if (layout.addressFallback != noColumn)
        count = std::max(count, layout.addressFallback - 'A' + 1);
    if (count > 0) parts_.host.showColumns(count);
}

CommandEnd frmMain::search(SearchMode mode) {
    SheetLayout& layout = parts_.state.layout;
    layout.formKept = keepsUploadForm(startup_->listFile(), layout, prompter_);
    return commands_->search(mode);
}

bool frmMain::event(QEvent* e) {
    // Posted rather than called, so the show or activation event is finished before startup work,
    // which may open dialogs, begins.
    if (e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, &frmMain::activated);
    if (e->type() == QEvent::Show) QTimer::singleShot(0, this, &frmMain::activated);
    return QWidget::event(e);
}

void frmMain::activated() {
    if (activating_ || busy_ || ended_) return;
    activating_ = true;
    StartupOutcome outcome;
    try {
        outcome = startup_->activate();
    } catch (const Failure& f) {
        prompter_.ask(unhandledFailureReport(f));
        parts_.host.quit();
        outcome.kind = StartupOutcome::Kind::programEnds;
    }
    activating_ = false;
    if (outcome.kind == StartupOutcome::Kind::programEnds) {
        endProgram();
        return;
    }
    if (outcome.kind == StartupOutcome::Kind::ready) {
        setWindowTitle(parts_.state.caption());
        showListSheet();
        placeBesideHost();
        raise();
        // The window manager tells the frame's size a moment after the window shows; placed
        // again then, the frame stays wholly on the screen.
        QTimer::singleShot(500, this, [this] {
            if (!ended_ && !busy_) placeBesideHost();
        });
    }
}

void frmMain::oneAtATime(const std::function<CommandEnd()>& command,
                         const std::function<void()>& after) {
    if (busy_ || ended_ || !startup_->started()) return;
    busy_ = true;
    const CommandEnd end = commands_->guarded(command);
    if (after) after();
    busy_ = false;
    if (end == CommandEnd::programEnds) endProgram();
}

void frmMain::run(const std::function<CommandEnd()>& command) {
    if (busy_ || ended_) return;
    if (!startup_->started()) activated();
    oneAtATime(
        [&] {
            lastPercent_ = -1;
            lastEvents_ = 0;
            doro_->startRun();
            // The candidates window writes into the list: not while a command has it.
            if (candidates_) candidates_->setEnabled(false);
            runRow_ = 0;
            listSavedAt_ = QFileInfo(startup_->currentFile()).lastModified();
            if (parts_.host.listClosed()) return afterListClosed();
            try {
                followFrontWorkbook();
                return command();
            } catch (const Failure&) {
                if (!parts_.host.listClosed()) throw;
                doro_->finishPass();
                return afterListClosed();
            }
        },
        [this] {
            runRow_ = 0;
            if (candidates_) candidates_->setEnabled(true);
            doro_->finishPass();
            PB1->hide();
            showListSheet();
        });
    if (!ended_ && stopRequested_) {
        stopRequested_ = false;
        close();
    }
}

CommandEnd frmMain::afterListClosed() {
    PB1->hide();
    // A list closed without saving is still as it was before the run: the run's results are gone.
    const bool discarded =
        runRow_ > 0 && QFileInfo(startup_->currentFile()).lastModified() == listSavedAt_;
    if (prompter_.ask(listClosedMessage(runRow_, discarded, commands_->lastSearchRows())) ==
        MessageAnswer::yes) {
        try {
            if (startup_->reopenList()) return CommandEnd::done;
        } catch (const Failure& f) {
            if (!failure::isGoneAway(f)) throw;
            // The user ended LibreOffice itself: this run of the program cannot start it again.
            prompter_.ask(
                notice(QStringLiteral("LibreOffice Calc가 종료되어 목록을 다시 열 수 "
                                      "없습니다.\r\rMailora를 다시 실행하시기 바랍니다.")));
        }
    }
    parts_.host.quit();
    return CommandEnd::programEnds;
}

void frmMain::showListSheet() {
    const QString sheet = QString::fromStdU16String(parts_.state.layout.sheet);
    lblList->setText(QStringLiteral("목록: 시트 \"%1\"").arg(sheet));
    lblList->setToolTip(lblList->text());
}

// Switches to the workbook the user has in front, so the command that follows works on that one.
// With no front workbook, or the current list already in front, nothing is reopened.
void frmMain::followFrontWorkbook() {
    const std::filesystem::path front = parts_.host.frontWorkbook();
    if (front.empty()) return;
    const QFileInfo file(QString::fromStdString(front.string()));
    if (file == QFileInfo(startup_->currentFile())) return;
    startup_->openList(file.absoluteFilePath());
}

void frmMain::openList() {
    if (busy_ || ended_ || !startup_->started()) return;
    const QString folder = QFileInfo(startup_->currentFile()).absolutePath();
    QString chosen;
    if (parts_.chooseList) {
        chosen = parts_.chooseList(folder);
    } else {
        chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("목록 열기"), folder,
            QStringLiteral("주소록 (*.xlsx *.xls *.ods *.nxl *.csv);;모든 파일 (*)"));
    }
    if (chosen.isEmpty()) return;
    oneAtATime([&] {
        if (!startup_->switchList(chosen)) return CommandEnd::done;
        // Beside this window, where the list before was, with its columns in view.
        placeBesideHost();
        parts_.host.focusWindow();
        return CommandEnd::done;
    });
    showListSheet();
}

void frmMain::importToday() {
    if (busy_ || ended_) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QStringList files = parts_.chooseTodayFiles
                                  ? parts_.chooseTodayFiles(folder)
                                  : QFileDialog::getOpenFileNames(
                                        this, QString::fromUtf16(todayImportTitle), folder,
                                        QStringLiteral("우편번호 DB (*.zip *.txt);;모든 파일 (*)"));
    if (files.isEmpty()) return;
    // The import needs neither the office nor the list; the store is the one mailora-import
    // writes by default, in the data folder of the program's environment.
    busy_ = true;
    TodayImportResult result;
    {
        TodayImport import(parts_.paths.dataDirectory);
        todayImport_ = &import;
        frmTodayImport progress(import, this);
        result = progress.run(files);
        todayImport_ = nullptr;
    }
    busy_ = false;
    showTodayStore();
    if (stopRequested_) {
        // Cancelled by SIGTERM: the program closes without a question.
        stopRequested_ = false;
        if (!ended_) close();
        return;
    }
    prompter_.ask(todayImportMessage(result));
}

void frmMain::showTodayStore() {
    const TodayStoreState store = todayStoreState(parts_.paths.dataDirectory);
    lblTodayStore->setText(store.text);
    chkRoadAddress->setEnabled(store.usable);
    chkRoadAddress->setToolTip(
        store.usable ? QStringLiteral("오늘의 5자리 우편번호 자료로 찾은 행에 건물의 도로명주소를 "
                                      "'도로명주소' 열에 적습니다 (적어 둔 주소는 그대로 둡니다).")
                     : QStringLiteral("우편번호 DB 가져오기로 오늘의 5자리 우편번호 자료를 "
                                      "가져오면 쓸 수 있습니다."));
}

std::optional<LayoutAnswer> frmMain::askColumns(const LayoutDetection& detection) {
    frmColumns dialog(detection, this);
    // An accepted dialog without a layout counts as cancelled. Sheet and heading row come
    // unchanged from the detection; only the column choices are the user's.
    if (dialog.exec() != QDialog::Accepted || !dialog.layout()) return std::nullopt;
    return LayoutAnswer{detection.sheet, dialog.choices(), detection.headingRow};
}

// Cancel and a finished login both give done, so this result tells the caller only whether the
// program must end.
CommandEnd frmMain::showLogin() {
    frmLogin dialog(*login_, parts_.state, this);
    const int result = dialog.exec();
    if (result == frmLogin::programEnds) return CommandEnd::programEnds;
    return CommandEnd::done;
}

void frmMain::openLabels() {
    oneAtATime([this] {
        // The dialog reads the list as it opens: a closed list's window is said before that.
        if (parts_.host.listClosed()) {
            prompter_.ask(labelListClosedMessage());
            return CommandEnd::done;
        }
        followFrontWorkbook();
        frmLabel dialog(parts_.host, parts_.state.layout, prompter_, this);
        // A sheet it could not read was said as it opened: it would offer no page.
        if (!dialog.listRead()) return CommandEnd::done;
        dialog.setListFile(startup_->listFile(), parts_.paths.userTemplate);
        dialog.exec();
        return CommandEnd::done;
    });
}

bool frmMain::candidateSearchReady() {
    std::shared_ptr<const CandidateSearch> search;
    try {
        search = commands_->shelf().candidates(parts_.state.dataDirectory);
    } catch (const Failure& f) {
        prompter_.ask(notice(QStringLiteral("우편번호부를 읽을 수 없습니다.\r\r") +
                             QString::fromStdString(f.description())));
        return false;
    }
    std::shared_ptr<today::TodayStore> store;
    try {
        store = commands_->shelf().todayStore(parts_.state.dataDirectory);
    } catch (const Failure& f) {
        prompter_.ask(notice(QStringLiteral("우편번호 자료(5자리)를 읽을 수 없습니다.\r\r") +
                             QString::fromStdString(f.description())));
    }
    if (search != candidateSearch_ || store != todayStore_) {
        // The window searched the book and the store read before; it goes with them.
        candidates_.reset();
        candidateSearch_ = std::move(search);
        todayStore_ = std::move(store);
    }
    return true;
}

void frmMain::openCandidates() {
    oneAtATime([this] {
        followFrontWorkbook();
        if (!candidateSearchReady()) return CommandEnd::done;
        const SheetLayout& layout = parts_.state.layout;
        // The selected row when it is one of the list's; else the next one left unresolved.
        int row = parts_.host.activeCellRow();
        if (row < layout.firstDataRow() || row > findEndRow(parts_.host, layout))
            row = nextUnresolvedRow(parts_.host, layout, 1);
        if (row == 0) {
            prompter_.ask(notice(QStringLiteral("미처리된 주소가 없습니다.")));
            return CommandEnd::done;
        }
        showCandidates(row);
        return CommandEnd::done;
    });
}

void frmMain::cellDoubleClicked() {
    // During a run, or while another command has the sheet, a double-click does nothing.
    oneAtATime([this] {
        followFrontWorkbook();
        const std::optional<Cell> cell = parts_.host.takeDoubleClickedCell();
        if (!cell || !unresolvedAddressCell(parts_.host, parts_.state.layout, *cell))
            return CommandEnd::done;
        if (!candidateSearchReady()) return CommandEnd::done;
        showCandidates(cell->row);
        return CommandEnd::done;
    });
}

void frmMain::showCandidates(int row) {
    if (!candidates_) {
        candidates_ = std::make_unique<frmCandidates>(parts_.host, parts_.state.layout,
                                                      *candidateSearch_, todayStore_.get(), this);
        const QRect main = frameGeometry();
        candidates_->move(std::max(0, main.right() - candidates_->width()), main.bottom() + 8);
    }
    candidates_->showRow(row);
    candidates_->show();
    candidates_->raise();
    candidates_->activateWindow();
}

void frmMain::progressed(const RunProgressState& s) {
    runRow_ = s.row;
    // The run holds the event loop: every tenth of a second the progress window is drawn and its
    // cancel button, the close box and SIGTERM are heard (the progress window is modal, so no
    // other command can start meanwhile).
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastEvents_ >= 100 || (s.lastEndRow >= 2 && s.row >= s.lastEndRow)) {
        lastEvents_ = now;
        if (s.lastEndRow >= 2) doro_->showRun(s);
        QCoreApplication::processEvents();
    }
    if (s.lastEndRow < 2) return;
    const int percent = (s.row - 1) * 100 / (s.lastEndRow - 1);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    if (!PB1->isVisible()) PB1->show();
    PB1->setValue(percent);
    PB1->repaint();
}

RunStop frmMain::stopRequested() const {
    // Closing the program during the run ends it at the row it reached, the rows after it
    // untouched.
    if (stopRequested_) return RunStop::quit;
    return doro_->runCancelRequested() ? RunStop::cancel : RunStop::none;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        // During a run the question comes once; the run then stops at its next row and the
        // window closes after it.
        if (runRow_ == 0 || asking_ || stopRequested_) return;
        asking_ = true;
        Message m =
            notice(QStringLiteral("우편번호 검색 중입니다.\r\r검색을 멈추고 프로그램을 "
                                  "마치시겠습니까? 검색한 행까지는 목록에 남습니다."));
        m.buttons = MessageButtons::yesNo;
        m.icon = MessageIcon::question;
        stopRequested_ = prompter_.ask(m) == MessageAnswer::yes;
        asking_ = false;
        return;
    }
    // The host asks the user about a changed workbook; cancelling that keeps both open.
    if (!parts_.host.closeAsked()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void frmMain::terminate() {
    if (busy_) {
        if (runRow_ > 0) stopRequested_ = true;
        // An import stops at its next row, the store as it was; then the window closes.
        if (todayImport_) {
            todayImport_->cancel();
            stopRequested_ = true;
        }
        return;
    }
    close();
}

void frmMain::endProgram() {
    if (ended_) return;
    // Set first, so that timers, activations and clicks still to come find the program ended and
    // return.
    ended_ = true;
    parts_.host.onDoubleClick({});
    // Hidden, not closed: closing would hand the focus to a host that is quitting.
    if (candidates_) candidates_->hide();
    doro_->finishPass();
    hide();
    if (end_) {
        end_();
    } else {
        // Posted, so the handlers now on the stack can return before the application quits.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void frmMain::openUrl(const QUrl& url) {
    if (parts_.openUrl) {
        if (!parts_.openUrl(url)) browserFailed(url);
        return;
    }
    // xdg-open tells by its exit status whether a browser took the page; QDesktopServices only
    // whether xdg-open started.
    auto* process = new QProcess(this);
    connect(process, &QProcess::finished, this,
            [this, process, url](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status != QProcess::NormalExit || code != 0) browserFailed(url);
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, url](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart) return;
                process->deleteLater();
                if (!QDesktopServices::openUrl(url)) browserFailed(url);
            });
    process->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

void frmMain::browserFailed(const QUrl& url) {
    Message m = notice(QStringLiteral("웹 브라우저를 열 수 없습니다.\r\r다음 주소를 브라우저에서 "
                                      "직접 여시기 바랍니다.\r\r") +
                       url.toString());
    prompter_.ask(m);
}

}  // namespace mailora::ui
