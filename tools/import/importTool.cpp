/*
 * Carries an import from the argument list to an exit status, with its messages in Korean.
 * runImportTool gives cli::runTool a callback that resolves the data folder and calls runImport,
 * which hands a progress callback to today::importIntoStore and then prints either the summary or
 * the failure. The progress callback and the code after the import share counterShown, which is
 * true while an unfinished counter line stands on the terminal, so that line is wiped or ended
 * before other text follows.
 */
#include "tools/import/importTool.h"

#include <unistd.h>
#include <chrono>

#include "base/failure.h"
#include "today/importFailureText.h"
#include "today/refusal.h"
#include "today/storeImport.h"
#include "tools/common/toolMain.h"
#include "tools/import/importOptions.h"

namespace mailora {
namespace {

// Cuts the number by position, so a positive value must have eight digits: 20240315 gives
// 2024-03-15. Zero or less stands for an unknown date.
std::string dateText(int yyyymmdd) {
    if (yyyymmdd <= 0) return "날짜 모름";
    const std::string d = std::to_string(yyyymmdd);
    return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
}

// A comma goes before a digit when the digits left, itself included, are a multiple of three:
// 1234567 gets one with 6 left and one with 3 left, giving 1,234,567. The test i > 0 keeps 123456
// from starting with a comma. Expects a count of zero or more, as a minus sign would be taken for
// a digit.
std::string grouped(long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

int runImport(const std::string& dataFolder, const std::vector<std::string>& files,
              std::ostream& out, std::ostream& err, const std::atomic<bool>* cancel) {
    using Clock = std::chrono::steady_clock;
    // Starting at the present time holds the first counter back for half a second, so quick files
    // show just their finished line.
    auto lastTick = Clock::now();
    bool counterShown = false;
    // On a terminal the counter rewrites its own line; elsewhere only the lines of whole files go.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    today::ImportOptions options;
    options.cancel = cancel;
    // Captures the locals by reference, so the callback must not be called after runImport
    // returns.
    options.progress = [&](const today::ImportProgress& p) {
        const auto now = Clock::now();
        if (p.fileDone) {
            if (counterShown) err << "\r\x1b[K";
            err << p.filesDone << "/" << p.fileCount << " " << p.file;
            if (!p.province.empty()) err << " (" << p.province << ")";
            err << ": " << grouped(p.rows) << "줄 읽음\n" << std::flush;
            counterShown = false;
            lastTick = now;
            return;
        }
        // Without a terminal counterShown stays false, which also keeps the erase sequence above
        // out of a redirected log.
        if (!terminal || now - lastTick < std::chrono::milliseconds(500)) return;
        lastTick = now;
        // The erase comes after the text to remove the tail of a longer counter written before it.
        err << "\r" << p.file << ": " << grouped(p.rows) << "줄…\x1b[K" << std::flush;
        counterShown = true;
    };
    const std::string store = today::storePath(dataFolder);
    try {
        const today::ImportSummary s = today::importIntoStore(dataFolder, files, options);
        // The counter line has no newline of its own; without this one the next message would be
        // appended to it.
        if (counterShown) err << "\n";
        out << "우편번호 자료를 가져왔습니다: " << store << "\n";
        for (const auto& source : s.imported) {
            out << "  " << (source.provinceName.empty() ? source.name : source.provinceName) << " "
                << dateText(source.issue) << (source.issueFromFileTime ? " (파일 시각)" : "") << " "
                << grouped(source.rows) << "줄 (" << source.file << ")\n";
        }
        // The first number counts this run's sources, the second the provinces now in the store,
        // which may include some from earlier imports.
        out << "가져온 파일 : " << s.imported.size() << "개, 저장된 시도 : " << s.provincesInStore
            << "개\n"
            << "건물 : " << grouped(s.buildings) << "\n"
            << "도로 : " << grouped(s.roads) << "\n"
            << "도로명 범위 : " << grouped(s.roadRanges) << "\n"
            << "지번 범위 : " << grouped(s.lotRanges) << "\n"
            << "우편번호가 둘 이상인 주소(N) : 도로명 " << grouped(s.ambiguousRoadKeys) << ", 지번 "
            << grouped(s.ambiguousLotKeys) << "\n"
            << "건너뛴 줄 : " << grouped(s.rowsSkipped) << "\n";
        for (const auto& [why, n] : s.skips) out << "  " << why << " : " << grouped(n) << "\n";
        return importExit::imported;
    } catch (const today::Cancelled& c) {
        // The summary is written only after importIntoStore returns, so an import that throws
        // leaves out empty.
        if (counterShown) err << "\n";
        err << "mailora-import: " << c.what() << " (우편번호 자료는 그대로입니다)\n";
        return importExit::notWritten;
    } catch (const today::Refusal& r) {
        if (counterShown) err << "\n";
        err << "mailora-import: " << r.what() << "\n우편번호 자료는 그대로입니다.\n";
        return importExit::notWritten;
    } catch (const Failure& f) {
        if (counterShown) err << "\n";
        err << "mailora-import: " << today::importFailureText(f.code()) << ": " << f.description()
            << "\n우편번호 자료는 그대로입니다.\n";
        return importExit::notWritten;
    }
}

int runImportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const DataFolderOf& dataFolderOf, const std::atomic<bool>* cancel) {
    return cli::runTool(importDescription(), args, out, err, [&](const cli::Arguments& arguments) {
        const ImportCommandLine line = importCommandLine(arguments);
        // An empty folder is passed on as it is, leaving the default to dataFolderOf, which is
        // called only once the arguments have been read.
        return runImport(dataFolderOf(line.dataFolder), line.files, out, err, cancel);
    });
}

}  // namespace mailora
