// Measures the Calc host on a long recipient list: starting the office, filling the list, a pass
// of the calls a search run makes over every row (with bulk work, and direct calls on a sample),
// finding the end row and saving. Usage: mailora-host-bench [--rows N] [--direct-rows N]
// [--template PATH]

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/temporaryFolder.h"
#include "base/text.h"
#include "batch/findEndRow.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"
#include "tests/support/benchClock.h"

using namespace mailora;
using testing::seconds;

namespace {

// Fills a recipient list in a temporary copy of the template and prints one line of timing for
// each stage. The stages share one host and one workbook, so their order matters: the search-like
// pass reads the addresses that the fill wrote, and the direct sample can only follow once column
// C of its rows has been cleared again. A Failure from any stage skips the rest and makes the exit
// status 1, and the temporary folder is removed after that too.
void report(const std::string& what, double s, int rows = 0) {
    std::printf("%-46s %9.3f s", what.c_str(), s);
    if (rows > 0) std::printf("   %8.3f ms/row", s * 1000 / rows);
    std::printf("\n");
}

// The calls of a search run on rows first..last: about 70 % found, 10 % not found, 10 % renamed,
// rows with a postcode skipped.
void searchPass(SheetHost& host, int first, int last) {
    for (int r = first; r <= last; ++r) {
        if (!host.value({'C', r}).empty()) continue;
        host.clearContents({'G', r});
        host.select({'D', r});
        host.setColorIndex({'D', r}, 256);
        const Text address = host.value({'D', r}) + u" " + host.value({'E', r});
        if (address.size() < 2) continue;
        switch (r % 10) {
            case 0:
                host.setValue({'C', r}, u"");
                host.setColorIndex({'D', r}, 6);
                host.setValue({'G', r}, u"6");
                break;
            case 1:
                host.setValue({'C', r}, u"04524");
                host.setColorIndex({'D', r}, 8);
                host.setValue({'G', r}, u"중구");
                break;
            default:
                host.setValue({'C', r}, u"0" + numberText(4000 + r % 5000));
        }
    }
    host.select({'D', last});
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 10000, directRows = 500;
    std::filesystem::path templateFile = MAILORA_TEMPLATE;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rows"))
            rows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--direct-rows"))
            directRows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--template"))
            templateFile = argv[i + 1];
    }
    const TemporaryFolder folder("mailora-bench");
    const auto workbook = folder / "Mailora.nxl";
    std::filesystem::copy_file(templateFile, workbook);
    int status = 0;
    try {
        std::unique_ptr<calc::CalcHost> host;
        report("start LibreOffice and connect",
               seconds([&] { host = std::make_unique<calc::CalcHost>(); }));
        report("open the template", seconds([&] {
                   host->openWorkbook(workbook);
                   host->bindWorksheet(u"원본");
               }));
        report("fill " + std::to_string(rows) + " rows of C, D, E (bulk)", seconds([&] {
                   BulkScope bulk(*host);
                   for (int r = 2; r <= rows + 1; ++r) {
                       host->setValue({'D', r}, u"서울특별시 중구 세종대로 " + numberText(r));
                       host->setValue({'E', r}, u"한국빌딩 " + numberText(r % 30) + u"층");
                       if (r % 20 == 0) host->setValue({'C', r}, u"04524");
                   }
               }),
               rows);
        int end = 0;
        report("find the end row", seconds([&] { end = findEndRow(*host); }));
        if (end != rows + 1) std::printf("  unexpected end row %d\n", end);
        report("search-like pass, " + std::to_string(rows) + " rows (bulk)", seconds([&] {
                   BulkScope bulk(*host);
                   searchPass(*host, 2, rows + 1);
               }),
               rows);
        // As the desktop runs a search: in one undo step, whose undo takes back every write.
        report("search-like pass, " + std::to_string(rows) + " rows (bulk, one undo step)",
               seconds([&] {
                   host->asOneUndoStep(u"우편번호검색", [&] {
                       BulkScope bulk(*host);
                       searchPass(*host, 2, rows + 1);
                   });
               }),
               rows);
        const int sample = std::min(directRows, rows);
        {
            BulkScope bulk(*host);
            for (int r = 2; r <= sample + 1; ++r) host->clearContents({'C', r});
        }
        const double direct = seconds([&] { searchPass(*host, 2, sample + 1); });
        report("search-like pass, " + std::to_string(sample) + " rows (direct calls)", direct,
               sample);
        std::printf("%-46s %9.1f s (estimated)\n",
                    ("  the same for " + std::to_string(rows) + " rows").c_str(),
                    direct / sample * rows);
        // Notes as a run leaves them on 2015 codes: the office draws each one, and a later write
        // that changes a row's height would move them all.
        std::map<int, Text> notes;
        for (int r = 2; r <= rows + 1; r += 2) notes[r] = u"2015년 6자리 우편번호";
        report("notes on every second postcode", seconds([&] { host->setComments('C', notes); }),
               static_cast<int>(notes.size()));
        // On rows the direct pass has not touched yet, whose heights were never adjusted.
        const int from = sample + 2, to = std::min(2 * sample + 1, rows + 1);
        {
            BulkScope bulk(*host);
            for (int r = from; r <= to; ++r) host->clearContents({'C', r});
        }
        const double noted = seconds([&] { searchPass(*host, from, to); });
        report("  the direct pass on the next rows, with the notes", noted, to - from + 1);
        report("save the workbook", seconds([&] { host->saveWorkbook(); }));
        report("quit", seconds([&] { host->quit(); }));
    } catch (const Failure& f) {
        std::fprintf(stderr, "failure %d: %s\n", f.number(), f.description().c_str());
        status = 1;
    }
    return status;
}
