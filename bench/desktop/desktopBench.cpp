// Measures the desktop program's two waits: from start to ready (the office started in a window,
// the workbook open, the source sheet bound) with a fresh and with a kept profile, and a search of
// 10,000 rows by the main window's command with the local service, in the shown window and, for
// comparison, in a headless office as mailora-fill runs it; then the rows the shown window has
// filled. Usage: mailora-desktop-bench [--rows N]   (needs an X display: xvfb-run -a
// mailora-desktop-bench)

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainCommands.h"
#include "base/encoding.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"
#include "tests/support/benchClock.h"
#include "tests/support/listAddresses.h"

using namespace mailora;
namespace fs = std::filesystem;
using Clock = testing::BenchClock;
using testing::SilentPrompter;
using testing::since;

namespace {

struct Ready {
    double seconds = 0;
    std::unique_ptr<calc::CalcHost> host;
};

Ready startAndOpen(bool headless, const fs::path& profile, const fs::path& workbook) {
    const auto start = Clock::now();
    calc::CalcHost::Options options;
    options.headless = headless;
    options.profileDirectory = profile;
    // As the desktop program starts its office.
    if (!headless) options.flushInterval = std::chrono::milliseconds(1000);
    Ready r;
    r.host = std::make_unique<calc::CalcHost>(options);
    r.host->openWorkbook(workbook);
    r.host->setVisible(true);
    r.host->bindWorksheet(u"원본");
    r.host->activate();
    r.seconds = since(start);
    return r;
}

// As the main window follows a run: the event loop let through every tenth of a second.
class WindowLikeProgress : public RunProgress {
  public:
    void progressed(const RunProgressState&) override {
        const auto now = Clock::now();
        if (now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        QCoreApplication::processEvents();
    }

  private:
    Clock::time_point last_ = Clock::now();
};

// The rows whose postcode cell the office shows filled, read back after the run.
int filledRows(calc::CalcHost& host, size_t rows) {
    BulkScope scope(host);
    int filled = 0;
    for (size_t i = 0; i < rows; ++i)
        if (!host.value({'C', static_cast<int>(i) + 2}).empty()) ++filled;
    return filled;
}

double search(calc::CalcHost& host, const std::vector<Text>& addresses, const QString& dataDir,
              int& searched) {
    {
        BulkScope scope(host);
        for (size_t i = 0; i < addresses.size(); ++i)
            host.setValue({'D', static_cast<int>(i) + 2}, addresses[i]);
    }
    ProgramState state;
    state.dataDirectory = dataDir;
    SilentPrompter prompter;
    const Settings settings = Settings::defaults();
    WindowLikeProgress progress;
    CommandHooks hooks;
    hooks.progress = &progress;
    MainCommands commands(
        state, host, prompter, settings,
        {.online = false,
         .shippedRoadTable = QStringLiteral(MAILORA_SOURCE_DATA_DIR "/roads-seoul.tsv")},
        hooks);
    const auto start = Clock::now();
    commands.search(SearchMode::missingPostcodes);
    const double s = since(start);
    searched = commands.lastRun().summary.searchedCount;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    size_t rows = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0) rows = std::stoul(argv[i + 1]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "mailora-desktop-bench needs an X display: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    const QString dataDir = QStringLiteral(MAILORA_SOURCE_DATA_DIR "/book");
    const LoadedBook book = readPostcodeBook(dataDir.toStdString());
    const std::vector<Text> addresses =
        testing::listAddresses(book.book, MAILORA_SOURCE_DATA_DIR "/roads-seoul.tsv", rows);

    auto copy = [&](const std::string& name) {
        const fs::path p = root / name;
        fs::copy_file(MAILORA_TEMPLATE, p, fs::copy_options::overwrite_existing);
        return p;
    };
    const fs::path profile = root / "profile";
    {
        Ready first = startAndOpen(false, profile, copy("first.nxl"));
        std::printf("ready, shown window, new profile     %8.2f s\n", first.seconds);
        first.host->closeWorkbook();
        first.host->quit();
    }
    Ready shown = startAndOpen(false, profile, copy("shown.nxl"));
    std::printf("ready, shown window, kept profile    %8.2f s   (goal: 5 s)\n", shown.seconds);
    int searched = 0;
    const double shownSearch = search(*shown.host, addresses, dataDir, searched);
    std::printf("search of %zu rows, shown window     %8.2f s   (%d searched; goal: 3 s)\n",
                addresses.size(), shownSearch, searched);
    std::printf("rows with a postcode in the window   %8d\n",
                filledRows(*shown.host, addresses.size()));
    // Closed unsaved first: a changed workbook in a shown window would ask the user.
    shown.host->closeWorkbook();
    shown.host->quit();

    Ready headless = startAndOpen(true, root / "headless-profile", copy("headless.nxl"));
    const double headlessSearch = search(*headless.host, addresses, dataDir, searched);
    std::printf("search of %zu rows, headless office  %8.2f s\n", addresses.size(), headlessSearch);
    std::printf("shown / headless                     %8.2f     (goal: at most 1.5)\n",
                shownSearch / headlessSearch);
    headless.host->closeWorkbook();
    headless.host->quit();
    return 0;
}
