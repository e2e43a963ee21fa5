/*
 * Tests a registry kept in files, one for each root, through the same free functions that its
 * callers use. The fixture points the store at a temporary directory; a test then writes values or
 * puts raw bytes, a folder or a FIFO where the store expects its own file. Reads are expected to
 * fall back to "no value" when the store cannot be used, and messages are caught through Qt's
 * message handler. The last two tests belong together: one starts this same program twice, and the
 * other is what those child processes run.
 */
#include "store/registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "base/failure.h"

namespace mailora::testing {
namespace {

// Each backslash separates one key level, so this path has four of them.
const QString labelKey = QStringLiteral("Software\\Addrix Enterprise\\Addrix\\Label");
// Parent and children are the same program, so the writers and the check agree on this count.
constexpr int writesPerWriter = 150;

// GoogleTest builds a new fixture object for each test, so no test sees the store of another.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // directory that could not be made.
        ASSERT_TRUE(dir.isValid());
        setRegStoreDirectory(dir.path());
    }
    // The directory setting outlives the fixture object, so it is taken back before dir is
    // destroyed and its folder removed.
    void TearDown() override { setRegStoreDirectory({}); }

    // Goes around the registry functions to put exact bytes in place, replacing what the file
    // held. The file is closed on return, so the next registry call finds the whole content. A
    // failed ASSERT leaves just this helper, not the calling test.
    void writeStore(RegRoot root, const QByteArray& content) {
        QFile file(regStoreFile(root));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
};

TEST_F(RegistryTest, MissingKeyOrValueReadsEmptyAndCreatesNothing) {
    RegValue value = regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("0"));
    EXPECT_EQ(value.kind, RegValue::Kind::none);
    EXPECT_EQ(value.toText(), QString());
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, labelKey));
    // Checks that the lookups above left no file behind: a read of a missing store must not create
    // one.
    EXPECT_FALSE(QFileInfo::exists(regStoreFile(RegRoot::currentUser)));

    regCreateKey(RegRoot::currentUser, labelKey);
    // The key exists now, but a value it does not hold still reads as none.
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("Paper")).kind,
              RegValue::Kind::none);
}

TEST_F(RegistryTest, WrittenValuesReadBackAsTextOrNumber) {
    struct Case {
        const char* written;
        RegValue::Kind kind;
        const char* readBack;
    };
    // Text that is a complete number once trimmed is stored as a number, rounded to a whole one
    // with halves going away from zero: 1.5 gives 2 and -2.5 gives -3. A leading zero or plus sign
    // is therefore lost. A thousands comma, a bare exponent or a space after the sign keeps it
    // text, which also comes back trimmed. Empty text is a text value and not the same as none.
    const Case cases[] = {
        {"  abc  ", RegValue::Kind::text, "abc"},
        {"0123", RegValue::Kind::number, "123"},
        {" 42 ", RegValue::Kind::number, "42"},
        {"-5", RegValue::Kind::number, "-5"},
        {"+7", RegValue::Kind::number, "7"},
        {"1.5", RegValue::Kind::number, "2"},
        {"-2.5", RegValue::Kind::number, "-3"},
        {".5", RegValue::Kind::number, "1"},
        {"1e3", RegValue::Kind::number, "1000"},
        {"2147483647", RegValue::Kind::number, "2147483647"},
        {"-2147483648", RegValue::Kind::number, "-2147483648"},
        {"", RegValue::Kind::text, ""},
        {"1,000", RegValue::Kind::text, "1,000"},
        {"12a", RegValue::Kind::text, "12a"},
        {"1e", RegValue::Kind::text, "1e"},
        {".", RegValue::Kind::text, "."},
        {"- 5", RegValue::Kind::text, "- 5"},
        {"굴림체,10,0", RegValue::Kind::text, "굴림체,10,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // The same name is written in each pass, so a value must also be able to change its kind,
        // as from number to text after "-2147483648".
        regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("v"),
                      QString::fromUtf8(c.written));
        RegValue value = regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("v"));
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.toText(), QString::fromUtf8(c.readBack));
    }
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("v")).text,
              QStringLiteral("굴림체,10,0"));
}

TEST_F(RegistryTest, NumberBeyondThirtyTwoBitsFailsAndKeepsTheOldValue) {
    regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("Paper"), QStringLiteral("9"));
    // The first two are one step past the ends of the signed 32-bit range; the last is too large
    // even for a double and must fail with the same code.
    for (const char* text : {"2147483648", "-2147483649", "1e10", "1e999"}) {
        SCOPED_TRACE(text);
        try {
            regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("Paper"),
                          QString::fromLatin1(text));
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::regOverflow);
        }
        // Reads the 9 written before the loop: a number that does not fit must be turned down
        // before the stored value is touched.
        EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("Paper")).number, 9);
    }
}

TEST_F(RegistryTest, KeysAreCreatedWithParentsAndNamesIgnoreCase) {
    regCreateKey(RegRoot::currentUser, labelKey);
    EXPECT_TRUE(regKeyExists(RegRoot::currentUser, QStringLiteral("Software")));
    EXPECT_TRUE(regKeyExists(RegRoot::currentUser, QStringLiteral("Software\\Addrix Enterprise")));
    EXPECT_TRUE(regKeyExists(RegRoot::currentUser, labelKey.toUpper()));
    // Creating a key makes its parents, but nothing below it.
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, labelKey + QStringLiteral("\\More")));

    regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("PaperType"), QStringLiteral("3"));
    // Differs from the line above in the case of both key and name, yet must replace that value
    // and not add a second one. It also turns the number 3 into text.
    regWriteValue(RegRoot::currentUser, labelKey.toLower(), QStringLiteral("papertype"),
                  QStringLiteral("A4"));
    RegValue value = regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("PAPERTYPE"));
    EXPECT_EQ(value.kind, RegValue::Kind::text);
    EXPECT_EQ(value.text, QStringLiteral("A4"));

    // Creating an existing key keeps its values.
    regCreateKey(RegRoot::currentUser, labelKey);
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("PaperType")).text,
              QStringLiteral("A4"));
}

TEST_F(RegistryTest, WritingCreatesTheKeyAndRootsAreSeparate) {
    const QString appPaths =
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Addrix.exe");
    // No regCreateKey comes first: the write makes the whole path, and in this root alone.
    regWriteValue(RegRoot::localMachine, appPaths, QStringLiteral("Path"),
                  QStringLiteral("/opt/addrix/"));
    EXPECT_TRUE(regKeyExists(RegRoot::localMachine, appPaths));
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, appPaths));
    EXPECT_EQ(regReadValue(RegRoot::localMachine, appPaths, QStringLiteral("Path")).text,
              QStringLiteral("/opt/addrix/"));
    EXPECT_EQ(regReadValue(RegRoot::currentUser, appPaths, QStringLiteral("Path")).kind,
              RegValue::Kind::none);
}

TEST_F(RegistryTest, StoredTextReadsUpToItsFirstNul) {
    writeStore(RegRoot::currentUser,
               R"({"keys": {"K": {"cut": {"text": "ab\u0000cd"}, "whole": {"text": "abcd"},
                             "other": {"binary": "AAE="}}}})");
    EXPECT_EQ(regReadValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("cut")).text,
              QStringLiteral("ab"));
    EXPECT_EQ(regReadValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("whole")).text,
              QStringLiteral("abcd"));
    EXPECT_EQ(regReadValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("other")).kind,
              RegValue::Kind::none);
}

// The warnings the store gives while alive.
class WarningLog {
  public:
    WarningLog() {
        // The list is shared by all logs, so it is emptied here or messages of an earlier log
        // would be counted again.
        lines().clear();
        // Qt takes a plain function pointer, so the lambda can capture nothing and has to reach
        // the list through a static function. While the log is alive, messages are collected and
        // not printed.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
    }
    // Puts the earlier handler back also when an ASSERT leaves the test early.
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }

  private:
    QtMessageHandler previous_;
};

TEST_F(RegistryTest, DamagedStoreIsReportedAndKeptAside) {
    // The cases go from outside in: JSON that breaks off, a top level that is no object, then the
    // wrong type for the keys, for one key and for one value. An empty file counts as damaged too,
    // unlike a missing one.
    const QByteArray damaged[] = {
        "{\"keys\": {\"K\": {\"v\": {\"text\": \"x\"",
        "[]",
        "{\"keys\": []}",
        "{\"keys\": {\"K\": 5}}",
        "{\"keys\": {\"K\": {\"v\": \"x\"}}}",
        "",
    };
    for (const QByteArray& content : damaged) {
        SCOPED_TRACE(content.constData());
        writeStore(RegRoot::currentUser, content);
        WarningLog log;
        // The run goes on: the damaged store reads as a fresh one.
        RegValue value;
        EXPECT_NO_THROW(
            value = regReadValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("v")));
        EXPECT_EQ(value.kind, RegValue::Kind::none);
        // The name of the copy ends in a part that varies, so it is looked up by pattern. Exactly
        // one is expected, which holds in later passes because each pass removes its copy.
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("registry-current-user.json.damaged-*")});
        ASSERT_EQ(aside.size(), 1);
        // One read gives one warning. The check also protects the calls to front() below.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(QStringLiteral("is damaged")));
        EXPECT_TRUE(log.lines().front().contains(aside.front()));
        QFile kept(QDir(dir.path()).filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy holds the damaged bytes unchanged, so what can still be rescued from them is
        // not lost.
        EXPECT_EQ(kept.readAll(), content);
        kept.close();
        kept.remove();

        // The damaged file is out of the way, so a write starts a new store that reads back
        // normally.
        regWriteValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("v"),
                      QStringLiteral("fresh"));
        EXPECT_EQ(regReadValue(RegRoot::currentUser, QStringLiteral("K"), QStringLiteral("v")).text,
                  QStringLiteral("fresh"));
    }
}

TEST_F(RegistryTest, StoreFileIsPrivateToTheUser) {
    // The store file does not exist until something is written, and its permissions can be read
    // only then.
    regWriteValue(RegRoot::currentUser,
                  QStringLiteral("Software\\Addrix Enterprise\\Addrix\\Default"),
                  QStringLiteral("pw"), QStringLiteral("^`b"));
    const QFileDevice::Permissions perms =
        QFileInfo(regStoreFile(RegRoot::currentUser)).permissions();
    EXPECT_TRUE(perms.testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(perms.testFlag(QFileDevice::ReadGroup));
    EXPECT_FALSE(perms.testFlag(QFileDevice::ReadOther));
}

TEST_F(RegistryTest, UnwritableStoreLosesTheWriteQuietly) {
    // A regular file stands where the path needs a folder, so the store directory cannot be made.
    // This fails for root as well, whom permission bits would not stop.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setRegStoreDirectory(dir.filePath(QStringLiteral("blocker/sub")));
    EXPECT_NO_THROW(
        regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("0"), QStringLiteral("x")));
    // The lost value is not held in memory either: a later read does not find it.
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("0")).kind,
              RegValue::Kind::none);
}

TEST_F(RegistryTest, StoreThatCannotBeOpenedReadsEmpty) {
    ASSERT_TRUE(QDir().mkpath(regStoreFile(RegRoot::currentUser)));  // a folder in its place
    RegValue value;
    EXPECT_NO_THROW(value = regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("0")));
    EXPECT_EQ(value.kind, RegValue::Kind::none);
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, labelKey));
}

TEST_F(RegistryTest, AStoreThatIsNoRegularFileIsNeverOpened) {
    const QString store = regStoreFile(RegRoot::currentUser);
    // A FIFO has a name in the folder like a file, but opening it can block until the other end is
    // opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    WarningLog log;
    // Opening the FIFO would wait for a writer forever.
    EXPECT_EQ(regReadValue(RegRoot::currentUser, labelKey, QStringLiteral("0")).kind,
              RegValue::Kind::none);
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, labelKey));
    regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("0"), QStringLiteral("x"));
    // A write that renamed a new file over the path would turn it into a regular file.
    EXPECT_FALSE(QFileInfo(store).isFile()) << "the FIFO was replaced";
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("is not a regular file")));
}

TEST_F(RegistryTest, ALockFileThatIsNoRegularFileIsNeverOpened) {
    const QString lock = regStoreFile(RegRoot::currentUser) + QStringLiteral(".lock");
    const QByteArray name = QFile::encodeName(lock);
    ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
    WarningLog log;
    // The write runs on a thread of its own, so that this one can stop waiting if it blocks.
    // launch::async matters: a deferred call would not start until waited for, and wait_for would
    // not report it ready.
    auto write = std::async(std::launch::async, [] {
        regWriteValue(RegRoot::currentUser, labelKey, QStringLiteral("0"), QStringLiteral("x"));
    });
    const bool finished = write.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // A writer at the FIFO's other end lets the blocked reader go, so the test can end.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails when no reader is waiting, so there may be no descriptor
        // to close. Closing it gives the reader an end of file.
        if (fd >= 0) ::close(fd);
        // The future's destructor would wait as well; the wait stands here so that the thread is
        // done before the list of warnings is read.
        write.wait();
    }
    EXPECT_TRUE(finished) << "the write waited on the FIFO";
    EXPECT_FALSE(QFileInfo(lock).isFile()) << "the FIFO was replaced";
    EXPECT_FALSE(log.lines().isEmpty());
}

// Run as a child process by the test below: writes its own share of values into the store the
// parent names.
TEST(RegistryWriter, WritesItsShareWhenRunAsAChild) {
    const QString writer = qEnvironmentVariable("MAILORA_TEST_WRITER");
    // A normal run of all tests passes here too, without the variable, and must not write into a
    // store.
    if (writer.isEmpty()) GTEST_SKIP() << "runs only as a child of TwoProcessesLoseNoWrite";
    // This test has no fixture, so the directory comes from the parent through the environment.
    setRegStoreDirectory(qEnvironmentVariable("MAILORA_CONFIG_DIR"));
    for (int i = 0; i < writesPerWriter; ++i) {
        // The writer's name starts each value name, a0 to a149 and b0 to b149, so the two do not
        // overwrite each other and a gap means a lost write.
        regWriteValue(RegRoot::currentUser, labelKey, writer + QString::number(i),
                      QStringLiteral("value %1").arg(i));
    }
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNoWrite) {
    QProcess writers[2];
    const QString names[2] = {QStringLiteral("a"), QStringLiteral("b")};
    for (int w = 0; w < 2; ++w) {
        // setProcessEnvironment replaces the whole environment, so the child starts from a copy of
        // this one with two variables added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MAILORA_CONFIG_DIR"), dir.path());
        environment.insert(QStringLiteral("MAILORA_TEST_WRITER"), names[w]);
        writers[w].setProcessEnvironment(environment);
        // The filter keeps the child to the writer test, so it does not start children of its own.
        // start returns without waiting, which lets both writers run at the same time.
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=RegistryWriter.*")});
    }
    for (QProcess& writer : writers) {
        // Waiting begins after both have started; waiting inside the loop above would run them one
        // after the other.
        ASSERT_TRUE(writer.waitForFinished(120000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardOutput().toStdString();
    }
    QStringList lost;
    for (const QString& name : names) {
        for (int i = 0; i < writesPerWriter; ++i) {
            const QString value = name + QString::number(i);
            // A value that was lost reads as empty text, which differs from the expected one. This
            // happens when a process writes back a store it read before the other's last change.
            if (regReadValue(RegRoot::currentUser, labelKey, value).toText() !=
                QStringLiteral("value %1").arg(i))
                lost << value;
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(' ').toStdString();
}

}  // namespace
}  // namespace mailora::testing
