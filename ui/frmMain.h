#pragma once
// The main window: a small window on top of the spreadsheet's, at its top-right corner, with the
// two search buttons, dash removal, the label dialog, the web-site link and the progress bar.
// Its first activation runs start-up; closing it quits the host and ends the program.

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
#include "batch/runProgress.h"
#include "engine/candidateSearch.h"
#include "service/settings.h"
#include "ui/frmDoro.h"
#include "ui/messageBoxPrompter.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace mailora::ui {

class frmCandidates;

class frmMain : public QWidget, public RunProgress {
    Q_OBJECT

  public:
    struct Parts {
        ProgramState& state;
        SheetHost& host;
        const Settings& settings;
        PasswordKeyring& keyring;
        StartupPaths paths;
        bool online = false;
        QString roadTable;
        // Where pages open; the user's browser when empty.
        std::function<void(const QUrl&)> openUrl;
        // Replaces the message boxes (tests); the windows' own when null.
        Prompter* prompter = nullptr;
        // Replaces the dialog that asks for a list's columns (tests); the window's own when
        // empty.
        std::function<std::optional<LayoutAnswer>(const LayoutDetection&)> askColumns;
    };

    explicit frmMain(Parts parts);
    ~frmMain() override;

    // Takes the window into the topmost band or out of it.
    void setTopmost(bool on);
    // Places the window's right edge on the host window's right edge, at its top.
    void placeBesideHost();
    // Called once when the program is to end (the application quits when empty).
    void onProgramEnd(std::function<void()> end) { end_ = std::move(end); }
    bool ended() const { return ended_; }

    void progressed(const RunProgressState& state) override;
    bool cancelRequested() const override;

    frmDoro& progressWindow() { return *doro_; }
    Startup& startup() { return *startup_; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* cmdSearch1 = nullptr;
    QPushButton* cmdSearch2 = nullptr;
    QPushButton* CB2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdCandidates =
        nullptr;  // the candidates window for the chosen or next unresolved row
    QPushButton* cmdNextUnresolved = nullptr;  // selects the next row left yellow
    QLabel* Label1 = nullptr;
    QProgressBar* PB1 = nullptr;

    void activated();
    void run(const std::function<CommandEnd()>& command);
    CommandEnd showLogin();
    std::optional<LayoutAnswer> askColumns(const LayoutDetection& detection);
    void openLabels();
    void openCandidates();
    // The book the candidates window searches, loaded again when its file changed.
    bool candidateBookReady();
    void endProgram();
    void openUrl(const QUrl& url);

    Parts parts_;
    MessageBoxPrompter boxes_;
    Prompter& prompter_;
    LoginMemory memory_;
    std::unique_ptr<frmDoro> doro_;
    std::unique_ptr<Startup> startup_;
    std::unique_ptr<MainCommands> commands_;
    std::unique_ptr<LoginFlow> login_;
    std::unique_ptr<frmCandidates> candidates_;
    std::unique_ptr<CandidateSearch> candidateSearch_;
    std::unique_ptr<LoadedBook> candidateBook_;
    QString candidateBookStamp_;
    std::function<void()> end_;
    bool activating_ = false;
    bool busy_ = false;
    bool ended_ = false;
    int lastPercent_ = -1;
    qint64 lastEvents_ = 0;  // when the run last let the window's events through (ms)
};

}  // namespace mailora::ui
