// 우편번호 DB 가져오기 without its window: the real 2023 sample into a data folder, refused and
// failed imports told in the result box with the store untouched, a cancel on the worker thread
// that keeps the old store, and the store's date as the main window shows it.
#include "app/todayImport.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "tests/app/appFixture.h"
#include "tests/support/officialSamples.h"

namespace mailora::testing {
namespace {

const QString sample2023 = QString::fromStdString(seoulSample2023());
const QString sample2015 = QString::fromStdString(seoulSample2015());

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing the
// store before and after therefore needs a first import that is known to have worked.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString textOf(const Message& m) {
    return QString::fromStdU16String(m.text);
}

class TodayImportTest : public AppTest {
  protected:
    QString store() const {
        return QString::fromStdString(today::storePath(dataDir().toStdString()));
    }
    // The real sample under the name of an unpacked download with its issue date.
    QString dated2023() const {
        // The leading 20231205 is where the issue date 2023-12-05 comes from. A second call in one
        // test returns the same path: QFile::copy does not overwrite, and the first copy stays.
        const QString copy = path(QStringLiteral("20231205_서울특별시.txt"));
        QFile::copy(sample2023, copy);
        return copy;
    }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The bytes are on disk when the caller gets the name, because f closes as it goes out of
        // scope.
        return f.fileName();
    }
    // A building file of rows buildings of 부산 해운대구.
    QString busan(int rows) const {
        // The heading line comes from the real sample, newline included: indexOf gives the
        // newline's place and + 1 keeps it. So the made rows have to keep the sample's column
        // order.
        QByteArray text = bytesOf(sample2023).left(bytesOf(sample2023).indexOf('\n') + 1);
        for (int i = 1; i <= rows; ++i)
            text += "48058|부산광역시||해운대구||||1|해운대로||0|" + QByteArray::number(i) +
                    "|0|1|||1|우동||우동|0|" + QByteArray::number(i) + "|01|0||\n";
        return write(QStringLiteral("부산광역시.txt"), text);
    }
};

TEST_F(TodayImportTest, TheRealSampleGoesIntoTheDataFolderAndTheResultSaysWhat) {
    // Asked before the first import, with no store in the folder, the text says so rather than
    // failing.
    EXPECT_EQ(todayStoreText(dataDir()), QStringLiteral("우편번호 자료 없음 (2015년 6자리만)"));
    const TodayImportResult r = importTodayFiles(dataDir(), {dated2023()});
    ASSERT_EQ(r.outcome, TodayImportResult::Outcome::imported) << r.message.toStdString();
    EXPECT_TRUE(QFile::exists(store()));
    EXPECT_EQ(r.summary.buildings, 4999);
    const Message m = todayImportMessage(r);
    EXPECT_EQ(m.title, todayImportTitle);
    EXPECT_EQ(m.icon, MessageIcon::information);
    for (const char* part :
         {"우편번호 자료를 가져왔습니다.", "발행일 : 2023-12-05", "시도 : 1개 (서울특별시)",
          "저장된 시도 : 모두 1개", "건물 : 4,999", "건너뛴 줄 : 0"})
        EXPECT_TRUE(textOf(m).contains(QString::fromUtf8(part))) << part << "\n"
                                                                 << textOf(m).toStdString();
    // The date is the name's: nothing says it was taken from the file's time.
    EXPECT_FALSE(textOf(m).contains(QStringLiteral("파일 시각"))) << textOf(m).toStdString();
    // The main window's text keeps year and month only: 2023-12-05 becomes 2023-12.
    EXPECT_EQ(todayStoreText(dataDir()), QStringLiteral("우편번호 자료 2023-12 (5자리)"));
}

// A file that names no date is dated by its modification time, as unpacked from the zip, and the
// result box says the date is the file's time.
TEST_F(TodayImportTest, AnUndatedFileTakesItsModificationMonth) {
    const QString copy = path(QStringLiteral("서울특별시.txt"));
    ASSERT_TRUE(QFile::copy(sample2023, copy));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // setFileTime needs the file open, and noon keeps the date at 1 October in UTC too for zones
    // less than twelve hours away.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 10, 1), QTime(12, 0)),
                              QFileDevice::FileModificationTime));
    f.close();
    const TodayImportResult r = importTodayFiles(dataDir(), {copy});
    ASSERT_EQ(r.outcome, TodayImportResult::Outcome::imported);
    EXPECT_TRUE(textOf(todayImportMessage(r))
                    .contains(QStringLiteral("\r발행일 : 2026-10-01 (파일 시각)\r")))
        << textOf(todayImportMessage(r)).toStdString();
    EXPECT_EQ(todayStoreText(dataDir()), QStringLiteral("우편번호 자료 2026-10 (5자리)"));
}

TEST_F(TodayImportTest, ARefusedOrFailedImportIsToldAndKeepsTheStore) {
    // A good store comes first, so that each case below has something it could damage.
    ASSERT_EQ(importTodayFiles(dataDir(), {dated2023()}).outcome,
              TodayImportResult::Outcome::imported);
    const QByteArray before = bytesOf(store());
    // A plain file stands where a folder is needed, so the data folder below it cannot be made and
    // the import ends in failed, not refused.
    const QString notAFolder = write(QStringLiteral("plain"), "x");
    struct Case {
        const char* what;
        QString folder;
        QString file;
        TodayImportResult::Outcome outcome;
        std::vector<const char*> parts;
    } cases[] = {
        {"the 2015 six-digit issue",
         dataDir(),
         sample2015,
         TodayImportResult::Outcome::refused,
         {"20150710_서울특별시.txt", "6자리 우편번호 자료는 이미 들어 있습니다",
          "이 파일은 가져올 수 없습니다.", "우편번호 자료는 그대로입니다."}},
        {"a file of another kind",
         dataDir(),
         write(QStringLiteral("list.txt"), "이름|주소|전화\n홍길동|서울|010\n"),
         TodayImportResult::Outcome::refused,
         {"list.txt 1행", "주소 파일이 아닙니다", "우편번호 자료는 그대로입니다."}},
        {"a data folder that cannot be made",
         notAFolder + QStringLiteral("/data"),
         dated2023(),
         TodayImportResult::Outcome::failed,
         {"우편번호 자료를 저장하지 못했습니다 (오류 53).", "우편번호 자료는 그대로입니다."}},
    };
    for (const Case& c : cases) {
        const TodayImportResult r = importTodayFiles(c.folder, {c.file});
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        const Message m = todayImportMessage(r);
        EXPECT_EQ(m.icon, MessageIcon::exclamation) << c.what;
        for (const char* part : c.parts)
            EXPECT_TRUE(textOf(m).contains(QString::fromUtf8(part)))
                << c.what << ": " << part << "\n"
                << textOf(m).toStdString();
        // store() is the good store in each case, also in the last one, whose own folder is
        // another.
        EXPECT_EQ(bytesOf(store()), before) << c.what;
    }
    // Hidden files are listed as well, so a temporary file or journal left beside the store would
    // show.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"today-postcodes.sqlite"});
}

// On the worker thread: progress comes as queued signals in this thread, and a cancel in the
// middle of a province leaves the store as it was, with nothing temporary beside it.
TEST_F(TodayImportTest, ACancelOnTheWorkerThreadKeepsTheOldStore) {
    ASSERT_EQ(importTodayFiles(dataDir(), {dated2023()}).outcome,
              TodayImportResult::Outcome::imported);
    const QByteArray before = bytesOf(store());
    // 300000 rows keep the worker busy long enough for a cancel sent at the first counted rows to
    // land before the end.
    const QString big = busan(300000);

    TodayImport import(dataDir());
    QEventLoop loop;
    std::vector<TodayImportStatus> seen;
    std::optional<TodayImportResult> result;
    Qt::HANDLE progressThread = nullptr;
    // loop is the receiver, so the slot runs in the thread that loop belongs to, and seen and
    // result need no lock.
    QObject::connect(&import, &TodayImport::progressed, &loop, [&](const TodayImportStatus& s) {
        progressThread = QThread::currentThreadId();
        seen.push_back(s);
        // Progress with 0 rows is let pass, so the cancel falls while the file is being read. It
        // may be called again by reports already queued.
        if (s.rows > 0) import.cancel();
    });
    QObject::connect(&import, &TodayImport::finished, &loop, [&](const TodayImportResult& r) {
        result = r;
        loop.quit();
    });
    // If finished never comes, the loop ends after a minute and the empty result fails the check
    // below instead of hanging the test. The same timer runs on into the second import.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(import.start({big}));
    EXPECT_FALSE(import.start({big}));  // one import at a time
    loop.exec();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, TodayImportResult::Outcome::cancelled);
    EXPECT_FALSE(import.running());
    EXPECT_EQ(progressThread, QThread::currentThreadId());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().file, QStringLiteral("부산광역시.txt"));
    EXPECT_EQ(seen.back().province, QStringLiteral("부산광역시"));
    // Fewer than 300000 rows were read, so the import stopped inside the file. With one file the
    // total equals that file's count.
    EXPECT_LT(seen.back().rows, 300000);
    EXPECT_EQ(seen.back().totalRows, seen.back().rows);
    EXPECT_EQ(bytesOf(store()), before);
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"today-postcodes.sqlite"});
    EXPECT_EQ(todayStoreText(dataDir()), QStringLiteral("우편번호 자료 2023-12 (5자리)"));
    const QString box = textOf(todayImportMessage(*result));
    EXPECT_TRUE(box.contains(QStringLiteral("가져오기를 취소했습니다."))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("우편번호 자료는 그대로입니다.")));

    // The same object imports again after the cancel, to the end this time.
    result.reset();
    // Still connected, this slot would cancel the second import at its first counted rows too.
    QObject::disconnect(&import, &TodayImport::progressed, &loop, nullptr);
    ASSERT_TRUE(import.start({busan(3)}));
    loop.exec();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, TodayImportResult::Outcome::imported);
    // Seoul from the first import and 부산 from this one: a new province is added and the one before
    // stays.
    EXPECT_EQ(result->summary.provincesInStore, 2);
}

TEST_F(TodayImportTest, TheStoreTextTellsADamagedStore) {
    QDir().mkpath(dataDir());
    // The name is given from the test's own folder and has to be the one store() returns. 4096
    // bytes of x are no database, so the file is there but cannot be read.
    write(QStringLiteral("data/today-postcodes.sqlite"), QByteArray(4096, 'x'));
    EXPECT_EQ(todayStoreText(dataDir()),
              QStringLiteral("우편번호 자료를 읽을 수 없음 (다시 가져오기)"));
}

TEST_F(TodayImportTest, TheProgressLinesNameTheFileRowsAndProvinces) {
    TodayImportStatus one;
    one.file = QStringLiteral("서울특별시.txt");
    one.province = QStringLiteral("서울특별시");
    // rows and totalRows are equal, so the line leaves the total out; in the second status they
    // differ and 모두 2,345,678 is added.
    one.rows = one.totalRows = 4999;
    one.fileCount = 1;
    EXPECT_EQ(
        todayImportStatusText(one),
        QStringLiteral("서울특별시.txt (서울특별시)\n읽은 줄 : 4,999\n읽은 파일 : 0/1, 시도 0개"));

    TodayImportStatus s;
    s.file = QStringLiteral("zipcode_DB.zip: 경기도.txt");
    s.province = QStringLiteral("경기도");
    s.rows = 1234567;
    s.totalRows = 2345678;
    s.filesDone = 3;
    s.fileCount = 17;
    s.provincesDone = 3;
    EXPECT_EQ(todayImportStatusText(s),
              QStringLiteral("zipcode_DB.zip: 경기도.txt (경기도)\n읽은 줄 : 1,234,567 (모두 "
                             "2,345,678)\n읽은 파일 : 3/17, 시도 3개"));
}

}  // namespace
}  // namespace mailora::testing
