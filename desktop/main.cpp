// mailora [WORKBOOK]: LibreOffice Calc in a window of its own with the recipient list (the
// user's copy of the template when no workbook is given) and the main window beside it.

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/appMessages.h"
#include "app/environment.h"
#include "app/mainCommands.h"
#include "app/programState.h"
#include "app/startup.h"
#include "app/systemKeyring.h"
#include "desktop/desktopCommandLine.h"
#include "service/settings.h"
#include "sheet/calc/calcHost.h"
#include "tools/common/privateRuntimeDirectory.h"
#include "tools/common/toolMain.h"
#include "ui/frmMain.h"
#include "ui/messageBoxPrompter.h"

namespace {

using namespace mailora;

// The office's profile of its own, kept between runs so that the office starts quickly; a
// temporary one when another Mailora holds it.
std::unique_ptr<calc::CalcHost> startHost(ui::MessageBoxPrompter& boxes,
                                          const Environment& environment) {
    const Settings& settings = environment.settings();
    calc::CalcHost::Options options;
    options.headless = false;
    // Each flush repaints the shown sheet; once a second keeps progress visible at half the cost.
    options.flushInterval = std::chrono::milliseconds(1000);
    options.profileDirectory = environment.officeProfile().toStdString();
    // Calc's menus and dialogs in Korean, as the program's own windows (libreoffice-l10n-ko).
    options.messagesLocale = "ko_KR.UTF-8";
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return std::make_unique<calc::CalcHost>(options);
        } catch (const Failure& f) {
            if (f.code() == failure::hostCallFailed && attempt == 0) {
                options.profileDirectory.clear();
                continue;
            }
            if (f.code() == failure::hostNotInstalled)
                boxes.ask(notInstalledMessage(settings));
            else
                boxes.ask(failureReport(f, QStringLiteral("frmMain"),
                                        QStringLiteral(": Initialize()"), settings));
            std::cerr << "mailora: " << f.description() << " (" << f.number() << ")\n";
            return nullptr;
        }
    }
    return nullptr;
}

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT close the main window as the user would, so the office does not outlive us;
// a run stops at its next row first. A later signal tries again.
void closeOnSignals(ui::frmMain& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
        char c;
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        window.terminate();
        if (window.ended()) notifier->setEnabled(false);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

// The program with its windows, once the command line is read.
int runDesktop(int argc, char** argv, const cli::Arguments& arguments) {
    const cli::PrivateRuntimeDirectory runtime;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mailora"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own words (OK/취소, the file chooser, the font dialog) in Korean, as every other text.
    QTranslator qtKorean;
    if (qtKorean.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtKorean);
    else
        std::cerr << "mailora: Qt's Korean translation (qtbase_ko, Debian qt6-translations-l10n) "
                     "is missing; standard buttons stay in English\n";
    QString workbook;
    if (!arguments.positional().empty()) {
        const std::string& given = arguments.positional().front();
        const QFileInfo file(QString::fromStdString(given));
        if (!file.isFile()) {
            std::cerr << "mailora: no such file: " << given << "\n";
            return desktopExit::usage;
        }
        workbook = file.absoluteFilePath();
    }

    const Environment environment = Environment::ofProcess(QCoreApplication::applicationDirPath());
    const Settings& settings = environment.settings();
    ProgramState state = ProgramState::of(environment);
    ui::MessageBoxPrompter boxes;
    std::unique_ptr<calc::CalcHost> host = startHost(boxes, environment);
    if (!host) return desktopExit::noOffice;

    SystemKeyring keyring;
    int status = 0;
    // The window goes before the host it holds.
    {
        ui::frmMain window({
            .state = state,
            .host = *host,
            .settings = settings,
            .keyring = keyring,
            .paths = {.programDirectory = environment.templateDirectory(),
                      .userTemplate = environment.userTemplate(),
                      .shippedBookDirectory = environment.shippedBookDirectory(),
                      .dataDirectory = environment.dataFolder().folder,
                      .workbook = workbook},
            .online = environment.onlineServiceConfigured(),
            .shippedRoadTable = environment.shippedRoadTable(),
        });
        closeOnSignals(window);
        window.placeBesideHost();
        window.show();
        status = application.exec();
    }
    host.reset();
    return status;
}

int main(int argc, char** argv) {
    // --help and --version are answered before Qt starts: they need no display.
    return cli::runTool(
        desktopDescription(), cli::argumentsOf(argc, argv), std::cout, std::cerr,
        [&](const cli::Arguments& arguments) { return runDesktop(argc, argv, arguments); });
}
