// Measures the batch run on a generated recipient list through a headless Calc host: the pass
// over 10,000 rows with bulk work and the local service (office start apart), the same run cell
// by cell on a sample scaled up, the service exchanges it made, the memory it took, and the cost
// of an exchange with the stand-in service over HTTP.
// With --today FOLDER (a data folder holding today's store) five lists are filled and saved
// without the store and with it asked first: every row a building of the store's sample file
// (--today-sample FILE, a Korea Post building file), the same with a 2015 code in every row, all
// searched again, every 20th and every second row from the generated list instead, and the
// generated list itself.
// Usage: mailora-fill-bench [--rows N] [--direct-rows N] [--online-rows N] [--data DIR]
//                           [--today FOLDER [--today-sample FILE]]

#include <stdlib.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/temporaryFolder.h"
#include "batch/runSearch.h"
#include "bench/fill/directHost.h"
#include "service/headlessDriver.h"
#include "service/localAddressService.h"
#include "service/onlineAddressService.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"
#include "tests/support/benchClock.h"
#include "tests/support/listAddresses.h"
#include "tests/support/standinProcess.h"
#include "today/todayStore.h"

using namespace mailora;
namespace fs = std::filesystem;
using Clock = testing::BenchClock;
using testing::SilentPrompter;
using testing::since;

namespace {

// Counts and times the requests a service is asked.
class TimedService : public AddressService {
  public:
    explicit TimedService(AddressService& inner) : inner_(inner) {}
    ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& batch) override {
        const auto start = Clock::now();
        ServiceAnswer a = inner_.ask(accountId, batch);
        seconds += since(start);
        ++requests;
        return a;
    }
    double seconds = 0;
    int requests = 0;

  private:
    AddressService& inner_;
};

struct PassFigures {
    double passSeconds = 0;  // from the first row to the summary
    double runSeconds = 0;   // runSearch as a whole: book copy, index, end row, passes
    RunResult result;
    double serviceSeconds = 0;
    int serviceRequests = 0;
    double flushSeconds = 0;  // in the host's flushes (bulk runs)
    int flushes = 0;
    double noteSeconds = 0;  // writing the run's notes
    int notes = 0;
    double saveSeconds = 0;  // saving the filled workbook, when asked
};

// How a pass with today's store runs: the store asked first (none: not asked), the workbook saved
// after the run, and whether every row holds a 2015 code and is searched again, as a list moved
// to today's codes is.
struct TodayPass {
    today::TodayStore* store = nullptr;
    bool save = false;
    bool coded = false;
};

PassFigures fillAndRun(calc::CalcHost& office, const fs::path& folder, const std::string& name,
                       const std::vector<Text>& addresses, const LoadedBook& book,
                       AddressService& service, bool bulk, bool flushBeforeExchange = true,
                       const TodayPass& today = {}) {
    const fs::path workbook = folder / name;
    fs::copy_file(MAILORA_TEMPLATE, workbook, fs::copy_options::overwrite_existing);
    office.openWorkbook(workbook);
    office.bindWorksheet(u"원본");
    {
        BulkScope scope(office);
        for (size_t i = 0; i < addresses.size(); ++i) {
            const int r = static_cast<int>(i) + 2;
            office.setValue({'A', r}, u"수신인 " + numberText(r));
            office.setValue({'D', r}, addresses[i]);
            if (today.coded)
                office.setValue({'C', r}, u"135-080");
            else if (r % 20 == 0)
                office.setValue({'C', r}, u"04524");
        }
    }
    DirectHost host(office, bulk);
    SilentPrompter prompter;
    TimedService timed(service);
    std::vector<double> readings;
    RunEnvironment env{
        .host = host,
        .service = timed,
        .prompter = prompter,
        .loadBook = [&] { return BookLoadResult{.loaded = book}; },
        .clock =
            [&] {
                readings.push_back(
                    std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
                return readings.back();
            },
        .flushBeforeExchange = flushBeforeExchange,
        .today = today.store};
    PassFigures f;
    const auto start = Clock::now();
    f.result = runSearch(
        RunRequest{.searchMode = today.coded ? SearchMode::everyRow : SearchMode::missingPostcodes,
                   .accountId = u"demo"},
        env);
    f.runSeconds = since(start);
    if (readings.size() >= 2) f.passSeconds = readings[1] - readings[0];
    f.serviceSeconds = timed.seconds;
    f.serviceRequests = timed.requests;
    f.flushSeconds = host.flushSeconds;
    f.flushes = host.flushes;
    f.noteSeconds = host.noteSeconds;
    f.notes = host.noteCount;
    if (today.save) {
        const auto saving = Clock::now();
        office.saveWorkbook();
        f.saveSeconds = since(saving);
    }
    office.closeWorkbook();
    return f;
}

// On Linux ru_maxrss is in kilobytes and is the highest value since the process started, so it
// covers all runs made before the call, not just the last one.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads the peak resident size of another process from its status file. The number starts after
// the six characters of "VmHWM:", and atol skips the blanks and stops at the unit, so "VmHWM:
// 512000 kB" gives 512000. The result is 0 when the pid is 1 or less, the file cannot be read or
// the line is absent.
long officePeakKb(int pid) {
    if (pid <= 1) return 0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return 0;
}

void exchanges(const PassFigures& f) {
    const int batches = f.result.batchesSent;
    // Integer division rounded up: with 25 to a batch, 50 requests need 2 batches and 51 need 3.
    // The 25 in the printed label is fixed text, so it has to be changed together with batchSize.
    const int expected = (f.result.requests + batchSize - 1) / batchSize;
    std::printf("  requests %d, batches %d (ceil(requests/25) = %d), exchanges %d (resends %d)\n",
                f.result.requests, batches, expected, f.result.exchanges,
                f.result.exchanges - batches);
}

// The buildings of a Korea Post building file, each by its road-name and by its lot address.
std::vector<Text> sampleBuildings(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);  // the heading
    std::vector<Text> buildings;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        size_t start = 0;
        for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
            f.push_back(line.substr(start, bar - start));
        f.push_back(line.substr(start));
        if (f.size() < 24) continue;
        const std::string sub = f[12] == "0" ? "" : "-" + f[12];
        buildings.push_back(u16(f[1] + " " + f[3] + " " + f[8] + " " + f[11] + sub));
        const std::string lotSub = f[23] == "0" ? "" : "-" + f[23];
        buildings.push_back(u16(f[1] + " " + f[3] + " " + f[17] + " " + (f[20] == "1" ? "산" : "") +
                                f[21] + lotSub));
    }
    return buildings;
}

// The list with its rows replaced by buildings, in turn, except every keep-th row (none kept
// when keep is 0).
std::vector<Text> withBuildings(std::vector<Text> list, const std::vector<Text>& buildings,
                                size_t keep) {
    for (size_t i = 0, k = 0; i < list.size() && !buildings.empty(); ++i)
        if (keep == 0 || i % keep != 0) list[i] = buildings[k++ % buildings.size()];
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int rows = 10000, directRows = 500, onlineRows = 2000;
    fs::path data = MAILORA_SHIPPED_DATA;
    std::string todayFolder;
    std::string todaySample = std::string(MAILORA_DATA_DIR) +
                              "/official-formats/zipcode-db-2023-12-05/서울특별시-5000행.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rows"))
            rows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--direct-rows"))
            directRows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--online-rows"))
            onlineRows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--data"))
            data = argv[i + 1];
        else if (!std::strcmp(argv[i], "--today"))
            todayFolder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--today-sample"))
            todaySample = argv[i + 1];
    }
    const TemporaryFolder scratch("mailora-fill-bench");
    const fs::path& folder = scratch.path();
    int status = 0;
    try {
        const LoadedBook book = readPostcodeBook((data / "book").string());
        const fs::path roadsFile = data / "roads-seoul.tsv";
        LocalAddressService local(book.book,
                                  RoadBook::fromFile(QString::fromStdString(roadsFile.string())));
        const std::vector<Text> addresses = testing::listAddresses(book.book, roadsFile, rows);
        std::printf("list: %zu rows (book samples of every route, Seoul road addresses)\n",
                    addresses.size());

        auto start = Clock::now();
        // Configured as mailora-fill configures it: nobody sees a headless sheet, so writes are
        // flushed only where the run asks.
        calc::CalcHost::Options options;
        options.flushInterval = std::chrono::hours(24);
        calc::CalcHost office(options);
        std::printf("%-52s %8.3f s\n", "start LibreOffice (not part of the pass)", since(start));

        const PassFigures bulk =
            fillAndRun(office, folder, "bulk.xlsx", addresses, book, local, true, false);
        std::printf("%-52s %8.3f s  (%.0f rows/s)\n",
                    ("run over " + std::to_string(addresses.size()) + " rows, bulk, local").c_str(),
                    bulk.runSeconds, addresses.size() / bulk.runSeconds);
        std::printf("  of which the passes %.3f s, the host's flushes %.3f s (%d)\n",
                    bulk.passSeconds, bulk.flushSeconds, bulk.flushes);
        std::printf("  searched %d, found %d, unprocessed %d, second pass %s\n",
                    bulk.result.summary.searchedCount, bulk.result.summary.foundCount,
                    bulk.result.summary.unprocessedCount, bulk.result.secondPass ? "yes" : "no");
        exchanges(bulk);
        std::printf("  local service: %.3f s in %d requests\n", bulk.serviceSeconds,
                    bulk.serviceRequests);
        if (!todayFolder.empty()) {
            const std::unique_ptr<today::TodayStore> store = today::TodayStore::open(todayFolder);
            if (!store) throw Failure(failure::fileNotFound, "no store in " + todayFolder);
            // Each list filled and saved without the store and with it asked first. A row the
            // store decides costs what it did; a row left with a 2015 code gets its note, which
            // the office draws (and saves) one by one.
            const std::vector<Text> buildings = sampleBuildings(todaySample);
            struct Shape {
                const char* what;
                std::vector<Text> list;
                bool coded = false;
            };
            const std::vector<Shape> shapes = {
                {"every row a store's building", withBuildings(addresses, buildings, 0)},
                {"each with a 2015 code, searched again",
                 withBuildings(addresses, buildings, 0), true},
                {"every 20th row from the list above", withBuildings(addresses, buildings, 20)},
                {"every second row from the list above", withBuildings(addresses, buildings, 2)},
                {"the list above", addresses}};
            std::printf("today's store asked first (%s), run and save, without -> with:\n",
                        todayFolder.c_str());
            for (const auto& shape : shapes) {
                const PassFigures without =
                    fillAndRun(office, folder, "without.xlsx", shape.list, book, local, true, false,
                               {.save = true, .coded = shape.coded});
                const PassFigures with =
                    fillAndRun(office, folder, "with.xlsx", shape.list, book, local, true, false,
                               {.store = store.get(), .save = true, .coded = shape.coded});
                std::printf("  %-40s run %.3f -> %.3f s (%.2fx), save %.3f -> %.3f s\n",
                            shape.what, without.runSeconds, with.runSeconds,
                            with.runSeconds / without.runSeconds, without.saveSeconds,
                            with.saveSeconds);
                std::printf("  %-40s 5-digit %d, 6-digit %d; %d notes written in %.3f s\n", "",
                            with.result.summary.fiveDigitCount, with.result.summary.sixDigitCount,
                            with.notes, with.noteSeconds);
            }
        }
        const PassFigures shown =
            fillAndRun(office, folder, "shown.xlsx", addresses, book, local, true, true);
        std::printf("%-52s %8.3f s  (flushes: %.3f s in %d)\n",
                    "  the same, flushing before every exchange", shown.runSeconds,
                    shown.flushSeconds, shown.flushes);

        const size_t sample = std::min<size_t>(directRows, addresses.size());
        const std::vector<Text> head(addresses.begin(), addresses.begin() + sample);
        const PassFigures direct =
            fillAndRun(office, folder, "direct.xlsx", head, book, local, false);
        const double scaled = direct.runSeconds / sample * addresses.size();
        std::printf("%-52s %8.3f s\n",
                    ("run over " + std::to_string(sample) + " rows, cell by cell, local").c_str(),
                    direct.runSeconds);
        std::printf("%-52s %8.1f s  -> bulk is %.0fx faster\n",
                    ("  scaled to " + std::to_string(addresses.size()) + " rows").c_str(), scaled,
                    scaled / bulk.runSeconds);

        std::printf("peak resident: this process %.1f MB, the office %.1f MB\n",
                    peakResidentKb() / 1024.0, officePeakKb(office.officeProcessId()) / 1024.0);

        if (onlineRows > 0) {
            testing::StandinProcess standin(
                {QStringLiteral("--data"), QString::fromStdString((data / "book").string()),
                 QStringLiteral("--roads"), QString::fromStdString(roadsFile.string())});
            if (!standin.started()) {
                std::printf("stand-in service did not start: %s\n",
                            standin.errors().toStdString().c_str());
            } else {
                HeadlessDriver driver;
                OnlineAddressService online(standin.url(QStringLiteral("/addr2015.php")), driver);
                const size_t n = std::min<size_t>(onlineRows, addresses.size());
                const std::vector<Text> part(addresses.begin(), addresses.begin() + n);
                const PassFigures web =
                    fillAndRun(office, folder, "online.xlsx", part, book, online, true);
                std::printf(
                    "%-52s %8.3f s\n",
                    ("run over " + std::to_string(n) + " rows, bulk, stand-in over HTTP").c_str(),
                    web.runSeconds);
                exchanges(web);
                std::printf(
                    "  %.1f ms per exchange (%d exchanges, %.3f s waiting on the service)\n",
                    web.serviceSeconds * 1000 / std::max(1, web.serviceRequests),
                    web.serviceRequests, web.serviceSeconds);
                std::printf("  the local service: %.2f ms per exchange\n",
                            bulk.serviceSeconds * 1000 / std::max(1, bulk.serviceRequests));
            }
        }
        office.quit();
    } catch (const Failure& f) {
        std::fprintf(stderr, "failure %d: %s\n", f.number(), f.description().c_str());
        status = 1;
    }
    return status;
}
