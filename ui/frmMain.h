#pragma once
// The main window: a small ordinary window beside the spreadsheet's, at its right edge, with the
// two search buttons, dash removal, the label dialog, the import of today's postcodes with the
// store's date, the web-site link and the progress bar.
// Its first activation runs start-up; closing it quits the host and ends the program.

#include <QDateTime>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/loginFlow.h"
#include "app/mainCommands.h"
#include "app/passwordKeyring.h"
#include "app/programState.h"
#include "app/rememberedLogin.h"
#include "app/startup.h"
#include "app/todayImport.h"
#include "batch/runProgress.h"
#include "engine/candidateSearch.h"
#include "service/settings.h"
#include "today/todayStore.h"
#include "ui/frmDoro.h"
#include "ui/messageBoxPrompter.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace mailora::ui {

class frmCandidates;

// Pixels between the host window and the main window.
inline constexpr int besideGap = 8;
// Where a window of size own goes beside the host window on the screen's available area: at the
// host's right, its top, wholly on the screen; the host's right edge moves left when it leaves too
// little room (keeping at least half the screen).
QRect besideHost(const QRect& screen, const QSize& own, const QRect& host);

class frmMain : public QWidget, public RunProgress {
    Q_OBJECT

  public:
    struct Parts {
        ProgramState& state;
        SheetHost& host;  // outlives the window
        const Settings& settings;
        PasswordKeyring& keyring;
        StartupPaths paths;
        bool online = false;
        QString shippedRoadTable;  // the local service's unless the book's folder has its own
        // Where pages open, false when nothing could show the page; the user's browser when
        // empty.
        std::function<bool(const QUrl&)> openUrl;
        // Replaces the message boxes (tests); the windows' own when null.
        Prompter* prompter = nullptr;
        // Replaces the dialog that asks for a list's columns (tests); the window's own when
        // empty.
        std::function<std::optional<LayoutAnswer>(const LayoutDetection&)> askColumns;
        // Replaces the file chooser of 목록 열기 (tests): the file chosen, empty for none.
        std::function<QString(const QString& folder)> chooseList;
        // Replaces the file chooser of 우편번호 DB 가져오기 (tests): the files chosen, none to
        // cancel.
        std::function<QStringList(const QString& folder)> chooseTodayFiles;
    };

    explicit frmMain(Parts parts);
    ~frmMain() override;

    // Brings the window up when on. It never stays above other applications: it stands beside
    // the spreadsheet, not over it.
    void setTopmost(bool on);
    // Places the window at the right of the host window, at its top, on the host's screen; a host
    // window that leaves no room there is made narrower.
    void placeBesideHost();
    // Called once when the program is to end (the application quits when empty).
    void onProgramEnd(std::function<void()> end) { end_ = std::move(end); }
    bool ended() const { return ended_; }
    // SIGTERM: a run stops at its next row without a question; then the window closes as the
    // user's close does.
    void terminate();

    void progressed(const RunProgressState& state) override;
    RunStop stopRequested() const override;

    frmDoro& progressWindow() { return *doro_; }
    Startup& startup() { return *startup_; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The constructor's parts, in order: the controls, their layout, the cores, the wiring.
    void makeControls();
    void layOutControls();
    void makeCores();
    void connectControls();
    QPushButton* cmdSearch1 = nullptr;
    QPushButton* cmdSearch2 = nullptr;
    QPushButton* CB2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdCandidates =
        nullptr;  // the candidates window for the chosen or next unresolved row
    QPushButton* cmdNextUnresolved = nullptr;  // selects the next row left yellow
    QPushButton* cmdOpenList = nullptr;        // 목록 열기: a workbook or CSV file as the list
    QLabel* lblList = nullptr;              // 목록: 시트 "…": the sheet the commands work on
    QPushButton* cmdImportToday = nullptr;  // 우편번호 DB 가져오기: Korea Post's files
    QLabel* lblTodayStore = nullptr;        // the store's date, or that there is none
    // 도로명주소도 쓰기: a search writes the road-name address of the rows the store decides;
    // enabled while there is a store of today's codes.
    QCheckBox* chkRoadAddress = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* PB1 = nullptr;

    void activated();
    // A command of the started program, one at a time: nothing else starts meanwhile, a failure
    // it lets through is reported and ends the program; after runs once it is over, either way.
    void oneAtATime(const std::function<CommandEnd()>& command,
                    const std::function<void()>& after = {});
    // A command that runs with the progress window and bar (a search and the like), starting
    // the program first when it has not started.
    void run(const std::function<CommandEnd()>& command);
    // 우편번호검색 and 전체다시검색: an upload form kept as it came unless the user chose the
    // colours for this list (asked once per list), the road-name address as ticked.
    CommandEnd search(SearchMode mode);
    // The list's columns, the status column among them, shown in the host's narrowed window.
    void showListColumns();
    CommandEnd showLogin();
    std::optional<LayoutAnswer> askColumns(const LayoutDetection& detection);
    void openLabels();
    void openCandidates();
    // The user double-clicked a cell in the host's window: the address cell of a row left
    // unresolved opens the candidates window on that row.
    void cellDoubleClicked();
    void showCandidates(int row);
    void openList();
    void showListSheet();
    // 우편번호 DB 가져오기: the files chosen into the store of the data folder, on a thread of its
    // own behind the progress window, then the result box and the store's date.
    void importToday();
    void showTodayStore();
    // The commands act on the workbook in front in the host: one the user opened there becomes
    // the list in use.
    void followFrontWorkbook();
    // The candidate search over the shelf's book and the shelf's store of today's postcodes,
    // the window let go when either changed since; false after a message when the book cannot
    // be read (a damaged store is named, and the book's candidates serve alone).
    bool candidateSearchReady();
    void endProgram();
    // The user closed the list's window in the host: said once, then the list opens again or
    // the program ends.
    CommandEnd afterListClosed();
    void openUrl(const QUrl& url);
    // No browser opened the page: said, with the address to open by hand.
    void browserFailed(const QUrl& url);

    Parts parts_;
    MessageBoxPrompter boxes_;
    Prompter& prompter_;
    LoginMemory memory_;
    std::unique_ptr<frmDoro> doro_;
    std::unique_ptr<Startup> startup_;
    std::unique_ptr<MainCommands> commands_;
    std::unique_ptr<LoginFlow> login_;
    std::shared_ptr<const CandidateSearch> candidateSearch_;  // the one candidates_ shows
    std::shared_ptr<today::TodayStore> todayStore_;  // the one candidates_ lists; null: none
    std::unique_ptr<frmCandidates> candidates_;
    TodayImport* todayImport_ = nullptr;  // the import in progress, for a SIGTERM to cancel
    std::function<void()> end_;
    bool activating_ = false;
    bool busy_ = false;
    bool ended_ = false;
    int lastPercent_ = -1;
    int runRow_ = 0;              // the row the run in progress has reached; 0 outside a run
    QDateTime listSavedAt_;       // when the list's file was last saved before the command
    bool asking_ = false;         // the question on closing during a run is on screen
    bool stopRequested_ = false;  // the run stops at its next row, then the program closes
    qint64 lastEvents_ = 0;       // when the run last let window events through (ms)
};

}  // namespace mailora::ui
