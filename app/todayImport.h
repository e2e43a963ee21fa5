#pragma once
// 우편번호 DB 가져오기 without a window: Korea Post's files into the store of today's postcodes in
// the data folder every front end shares, on a thread of its own that touches no window and no
// office; progress and the end come back as queued signals, a cancel is a flag the import reads.
// Also the texts the main window shows: the store's date, the progress lines, the result box.

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

#include "base/prompter.h"
#include "today/storeImport.h"

namespace mailora {

// The title of the command's windows and messages.
inline constexpr char16_t todayImportTitle[] = u"우편번호 DB 가져오기";

// What the main window says of the store in dataFolder: "우편번호 자료 2026-10 (5자리)" from the
// newest issue date; "우편번호 자료 없음 (2015년 6자리만)" when there is none.
QString todayStoreText(const QString& dataFolder);
// The store in dataFolder with the words above; usable when it opens and holds today's codes.
struct TodayStoreState {
    bool usable = false;
    QString text;
};
TodayStoreState todayStoreState(const QString& dataFolder);

// Where an import stands, as the progress window shows it.
struct TodayImportStatus {
    QString file;        // the file being read
    QString province;    // its province, empty for a range file
    long rows = 0;       // rows of that file read
    long totalRows = 0;  // rows of every file read, this one's among them
    int filesDone = 0, fileCount = 0;
    int provincesDone = 0;  // provinces' files read whole
};

// The progress window's lines: the file and its province, rows read, files and provinces done.
QString todayImportStatusText(const TodayImportStatus& status);

struct TodayImportResult {
    enum class Outcome { imported, cancelled, refused, failed };
    Outcome outcome = Outcome::failed;
    today::ImportSummary summary;  // imported only
    QString message;               // refused: the import's own words; failed: the failure's
    int failureNumber = 0;         // failed only
};

// The import run in the calling thread: every end of it (a refusal, a cancel, a failure) is in
// the result, the store left as it was unless imported.
TodayImportResult importTodayFiles(const QString& dataFolder, const QStringList& files,
                                   const today::ImportOptions& options = {});

// The result box: issue dates, provinces, buildings and skipped lines; a refusal's message.
Message todayImportMessage(const TodayImportResult& result);

// One import at a time on a worker thread. progressed comes at most every tenth of a second and
// at every file's end; finished comes once, after which the object may go.
class TodayImport : public QObject {
    Q_OBJECT

  public:
    explicit TodayImport(QString dataFolder, QObject* parent = nullptr);
    // A running import is cancelled and waited for: the store stays as it was.
    ~TodayImport() override;

    // Starts importing files; false when an import is running already.
    bool start(const QStringList& files);
    // The import stops at its next row; finished then tells it was cancelled.
    void cancel() { cancel_ = true; }
    bool running() const { return running_; }

  Q_SIGNALS:
    void progressed(const mailora::TodayImportStatus& status);
    void finished(const mailora::TodayImportResult& result);

  private:
    void work(QStringList files);

    QString dataFolder_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::thread worker_;
};

}  // namespace mailora
