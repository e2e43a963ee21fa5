/*
 * Imports postcode files into the data folder's store on a worker thread, and words the store's
 * state, the progress and the result for the user. start() launches work(), which runs
 * importTodayFiles and emits progressed and finished; todayImportStatusText and todayImportMessage
 * turn what those carry into text. The import's exceptions end in importTodayFiles as an outcome,
 * so the worker has just one result to pass on. The calling thread and the worker share the
 * atomics cancel_ and running_.
 */
#include "app/todayImport.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "base/failure.h"
#include "today/importFailureText.h"
#include "today/refusal.h"
#include "today/todayStore.h"

namespace mailora {
namespace {

// A comma goes in where the digits left are a multiple of three, but not straight after a minus
// sign: 1234567 gives 1,234,567 and -123456 gives -123,456.
QString grouped(long n) {
    const QString digits = QString::number(n);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits[i - 1] != QLatin1Char('-') && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// YYYYMMDD as 2023-12-05, or its month alone as 2023-12.
QString dateText(int yyyymmdd, bool withDay) {
    const QString d = QString::number(yyyymmdd);
    // An issue of 0 means no date was found, so it gets the words for an unknown date, as does a
    // number without eight digits such as 202312. Month and day are not range-checked.
    if (yyyymmdd <= 0 || d.size() != 8) return QStringLiteral("날짜 모름");
    QString text = d.left(4) + QLatin1Char('-') + d.mid(4, 2);
    if (withDay) text += QLatin1Char('-') + d.mid(6, 2);
    return text;
}

QString u8(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr char16_t storeKept[] = u"우편번호 자료는 그대로입니다.";

}  // namespace

QString todayStoreText(const QString& dataFolder) {
    return todayStoreState(dataFolder).text;
}

TodayStoreState todayStoreState(const QString& dataFolder) {
    std::unique_ptr<today::TodayStore> store;
    try {
        store = today::TodayStore::open(dataFolder.toStdString());
    } catch (const std::exception&) {
        return {false, QStringLiteral("우편번호 자료를 읽을 수 없음 (다시 가져오기)")};
    }
    // A null store means there is none, which is told apart from one that exists but threw while
    // opening.
    if (!store) return {false, QStringLiteral("우편번호 자료 없음 (2015년 6자리만)")};
    int issue = store->issueDate();
    // A store of range files alone carries its date on them.
    if (issue == 0)
        for (const auto& source : store->sources()) issue = std::max(issue, source.issue);
    // Still 0 after the sources were searched: the store is usable and only the date is left out
    // of the text.
    if (issue == 0) return {true, QStringLiteral("우편번호 자료 (5자리)")};
    return {true, QStringLiteral("우편번호 자료 %1 (5자리)").arg(dateText(issue, false))};
}

QString todayImportStatusText(const TodayImportStatus& s) {
    QStringList lines;
    // The file name stays empty until the import's first progress report.
    if (s.file.isEmpty()) {
        lines << QStringLiteral("파일을 살펴보는 중입니다…");
    } else {
        lines << (s.province.isEmpty()
                      ? s.file
                      : s.file + QStringLiteral(" (") + s.province + QLatin1Char(')'));
        QString rows = QStringLiteral("읽은 줄 : ") + grouped(s.rows);
        // With a single file the total would repeat the number just shown.
        if (s.fileCount > 1) rows += QStringLiteral(" (모두 %1)").arg(grouped(s.totalRows));
        lines << rows;
    }
    lines << QStringLiteral("읽은 파일 : %1/%2, 시도 %3개")
                 .arg(s.filesDone)
                 .arg(s.fileCount)
                 .arg(s.provincesDone);
    return lines.join(QLatin1Char('\n'));
}

// The specific exceptions are caught before the general one, so that a cancel or a refusal is not
// reported as a failure. Only a Failure sets failureNumber, and todayImportMessage picks its
// wording by whether that is 0.
TodayImportResult importTodayFiles(const QString& dataFolder, const QStringList& files,
                                   const today::ImportOptions& options) {
    TodayImportResult r;
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(f.toStdString());
    try {
        r.summary = today::importIntoStore(dataFolder.toStdString(), paths, options);
        r.outcome = TodayImportResult::Outcome::imported;
    } catch (const today::Cancelled&) {
        r.outcome = TodayImportResult::Outcome::cancelled;
    } catch (const today::Refusal& refusal) {
        r.outcome = TodayImportResult::Outcome::refused;
        r.message = u8(refusal.what());
    } catch (const Failure& f) {
        r.outcome = TodayImportResult::Outcome::failed;
        r.message = u8(f.description());
        r.failureNumber = f.number();
    } catch (const std::exception& e) {
        // Nothing may leave the worker thread: any other end is a failure told in the box.
        r.outcome = TodayImportResult::Outcome::failed;
        r.message = u8(e.what());
    }
    return r;
}

Message todayImportMessage(const TodayImportResult& r) {
    Message m;
    m.title = todayImportTitle;
    QStringList lines;
    switch (r.outcome) {
        case TodayImportResult::Outcome::imported: {
            m.icon = MessageIcon::information;
            const today::ImportSummary& s = r.summary;
            int newest = 0, oldest = 0;
            QStringList provinces;
            for (const auto& source : s.imported) {
                // Sources without a date are left out, and 0 in oldest means none seen yet; a
                // plain minimum would stay at 0. Issues 0, 20231205 and 20231101 give newest
                // 20231205 and oldest 20231101, shown as 2023-11-01 ~ 2023-12-05.
                if (source.issue > 0) {
                    newest = std::max(newest, source.issue);
                    oldest = oldest == 0 ? source.issue : std::min(oldest, source.issue);
                }
                if (!source.provinceName.empty()) provinces << u8(source.provinceName);
            }
            // A date no file's name gives was taken from the files' modification time.
            auto dated = [&](int issue) {
                // The file-time mark appears only when no source with this date has it from its
                // name; one named source is enough to drop it.
                bool named = false, timed = false;
                for (const auto& source : s.imported)
                    if (source.issue == issue) (source.issueFromFileTime ? timed : named) = true;
                return dateText(issue, true) +
                       (timed && !named ? QStringLiteral(" (파일 시각)") : QString());
            };
            lines << QStringLiteral("우편번호 자료를 가져왔습니다.") << QString();
            QString issue = dated(newest);
            if (oldest != newest) issue = dated(oldest) + QStringLiteral(" ~ ") + issue;
            lines << QStringLiteral("발행일 : ") + issue;
            QString provinceLine = QStringLiteral("시도 : %1개").arg(provinces.size());
            if (!provinces.isEmpty())
                provinceLine +=
                    QStringLiteral(" (") + provinces.join(QStringLiteral(", ")) + QLatin1Char(')');
            lines << provinceLine
                  << QStringLiteral("저장된 시도 : 모두 %1개").arg(s.provincesInStore)
                  << QStringLiteral("건물 : ") + grouped(s.buildings);
            if (s.roadRanges > 0) lines << QStringLiteral("도로명 범위 : ") + grouped(s.roadRanges);
            if (s.lotRanges > 0) lines << QStringLiteral("지번 범위 : ") + grouped(s.lotRanges);
            // The sum only tests whether either count is above zero; the line then shows both,
            // even if one is 0.
            if (s.ambiguousRoadKeys + s.ambiguousLotKeys > 0)
                lines << QStringLiteral("우편번호가 둘 이상인 주소(N) : 도로명 %1, 지번 %2")
                             .arg(grouped(s.ambiguousRoadKeys), grouped(s.ambiguousLotKeys));
            lines << QStringLiteral("건너뛴 줄 : ") + grouped(s.rowsSkipped);
            for (const auto& [why, n] : s.skips)
                lines << QStringLiteral("   ") + u8(why) + QStringLiteral(" : ") + grouped(n);
            break;
        }
        case TodayImportResult::Outcome::cancelled:
            m.icon = MessageIcon::information;
            lines << QStringLiteral("가져오기를 취소했습니다.") << QString()
                  << QString::fromUtf16(storeKept);
            break;
        case TodayImportResult::Outcome::refused:
            m.icon = MessageIcon::exclamation;
            lines << QStringLiteral("이 파일은 가져올 수 없습니다.") << QString() << r.message
                  << QString() << QString::fromUtf16(storeKept);
            break;
        case TodayImportResult::Outcome::failed:
            m.icon = MessageIcon::exclamation;
            // A numbered failure gets the sentence for its code, any other the general one; the
            // failure's own description follows in both cases.
            lines << (r.failureNumber ? u8(today::importFailureText(
                                            static_cast<FailureCode>(r.failureNumber))) +
                                            QLatin1Char('.')
                                      : QStringLiteral("우편번호 자료를 저장하지 못했습니다."))
                  << QString() << r.message << QString() << QString::fromUtf16(storeKept);
            break;
    }
    m.text = lines.join(QLatin1Char('\r')).toStdU16String();
    return m;
}

TodayImport::TodayImport(QString dataFolder, QObject* parent)
    : QObject(parent), dataFolder_(std::move(dataFolder)) {}

TodayImport::~TodayImport() {
    // Set before the join, which would otherwise wait for the whole import. The join itself is
    // needed because work() uses this object, and destroying a joinable std::thread ends the
    // program.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool TodayImport::start(const QStringList& files) {
    if (running_) return false;
    // A finished import leaves its thread joinable, and assigning over a joinable std::thread ends
    // the program. The wait is short, since running_ is cleared near the end of work().
    if (worker_.joinable()) worker_.join();
    // Both flags are set before the thread exists. Set later, they could wipe out an early cancel,
    // or mark as running an import that has already ended.
    cancel_ = false;
    running_ = true;
    worker_ = std::thread([this, files] { work(files); });
    return true;
}

void TodayImport::work(QStringList files) {
    using Clock = std::chrono::steady_clock;
    TodayImportStatus status;
    status.fileCount = static_cast<int>(files.size());
    Clock::time_point last{};
    today::ImportOptions options;
    options.cancel = &cancel_;
    // Called during importTodayFiles below, so the locals captured by reference outlive its use. A
    // name without a slash is kept whole, because rfind then gives npos and adding 1 wraps to 0.
    options.progress = [&](const today::ImportProgress& p) {
        // The file's own name (a zip's entry after the zip's), not its folder.
        status.file = u8(p.file.substr(p.file.rfind('/') + 1));
        status.province = u8(p.province);
        // The running total adds this file's rows only while it is being read. With 1000 rows from
        // earlier files and 200 from this one it shows 1200; at the file's end the import's total
        // is already 1200, and adding again would give 1400.
        status.rows = p.rows;
        // The import counts a file's rows into its total at the file's end.
        status.totalRows = p.totalRows + (p.fileDone ? 0 : p.rows);
        status.filesDone = p.filesDone;
        status.fileCount = p.fileCount;
        // Range files carry no province and so do not count here.
        if (p.fileDone && !p.province.empty()) ++status.provincesDone;
        const auto now = Clock::now();
        // Only the signal is held back. status is already up to date, so the next one sent carries
        // the skipped changes, and a file's end is sent whatever the time.
        if (!p.fileDone && now - last < std::chrono::milliseconds(100)) return;
        last = now;
        Q_EMIT progressed(status);
    };
    // Sent before the import begins, so the window has the number of files while the first one is
    // still being examined.
    Q_EMIT progressed(status);
    const TodayImportResult result = importTodayFiles(dataFolder_, files, options);
    // Cleared before finished is emitted, so that a receiver can call start() again in answer to
    // it.
    running_ = false;
    Q_EMIT finished(result);
}

}  // namespace mailora
