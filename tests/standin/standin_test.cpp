// The stand-in service over real HTTP on loopback, talked to by the program's own client.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "service/formEncoding.h"
#include "service/serviceForms.h"
#include "tests/support/fileBytes.h"
#include "tests/support/netWait.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// Puts the data folder in front of the options a test is about; the result has at least two
// arguments, which the command line test relies on.
QStringList withData(QStringList arguments) {
    return QStringList{QStringLiteral("--data"), StandinProcess::dataDir()} + arguments;
}

// Builds the login body with the client's own encoder. The caller chooses the id and password
// while the version and system texts stay fixed, so a refused login comes down to the account.
QByteArray loginForm(const QString& id, const QString& password) {
    return handshakeForm({id, password, QStringLiteral("v8.1"), QStringLiteral("넥셀"),
                          QStringLiteral("Linux 6.1"), currentTimeText()});
}

// Sends raw request bytes and returns the status line of the answer; empty when the service
// closed without one or left the request waiting.
QByteArray rawStatusLine(const QUrl& url, const QByteArray& request) {
    // A bare socket sends the bytes exactly as given, including framing that an HTTP client would
    // not produce.
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    // This text equals no status line, so the caller's comparison fails and shows the reason.
    if (!socket.waitForConnected(5000)) return "not connected";
    socket.write(request);
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(5000)) answer += socket.readAll();
    // Without a newline indexOf gives -1 and left(-1) is empty, so half a status line counts as no
    // answer. Trimming takes off the carriage return of a CRLF line end.
    return answer.left(answer.indexOf('\n')).trimmed();
}

// Closes each record with ^, the last one too: records A and B are sent as "A^B^" with a count of
// 2. The count is taken from the list and so agrees with it; a test that needs a wrong count calls
// addressRequestForm itself.
QByteArray batchForm(const QString& id, const QStringList& records) {
    return addressRequestForm(id, static_cast<int>(records.size()),
                              records.join(QLatin1Char('^')) + QLatin1Char('^'), currentTimeText());
}

// The answer is a row of fields split by | in the page title, with the verdict third. A wrong
// password and an unknown id must give the same title, so the answer does not tell which of the
// two was wrong.
TEST(StandinHandshake, AnswersInTheTitleOnBothScripts) {
    StandinProcess standin(withData({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    FormPost poster;
    for (const char* script : {"/login_Mailora.php", "/rundel_Nexcel.php"}) {
        SCOPED_TRACE(script);
        const QUrl url = standin.url(QLatin1String(script));
        PostOutcome ok = postAndWait(poster, url, loginForm("demo", "demo"));
        ASSERT_TRUE(ok.completed) << ok.failure.toStdString();
        EXPECT_EQ(ok.title(), QStringLiteral("2015-07-01|v8.1|OK|0|0|"));
        EXPECT_EQ(postAndWait(poster, url, loginForm("demo", "wrong")).title(),
                  QStringLiteral("2015-07-01|v8.1|NO|0|0|"));
        EXPECT_EQ(postAndWait(poster, url, loginForm("nobody", "demo")).title(),
                  QStringLiteral("2015-07-01|v8.1|NO|0|0|"));
    }
    // The log covers both rounds of the loop: one good login on each script makes two, and the
    // four refused ones must not add to it.
    EXPECT_EQ(standin.errors().count(QStringLiteral("accepted")), 2);
}

// Options given at the start must show up in the title, and the accounts must come from the file.
TEST(StandinHandshake, ReportsConfiguredValuesAndAccounts) {
    QTemporaryDir dir;
    QFile accounts(dir.filePath(QStringLiteral("accounts.tsv")));
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    // The first line is a comment, the second ends in CRLF and the third in a bare LF. The first
    // login passes only if the carriage return is not taken as part of the password. The spaces
    // inside that password and the | in the other one must be kept, as the tab is what separates
    // the columns.
    accounts.write("# id\tpassword\n홍길동\t비밀 번호\r\nabc\tx|y\n");
    // Closing writes out the buffered lines before the service starts and reads the file.
    accounts.close();
    StandinProcess standin(withData(
        {QStringLiteral("--accounts"), accounts.fileName(), QStringLiteral("--version"),
         QStringLiteral("v9.0"), QStringLiteral("--data-date"), QStringLiteral("2016-01-01"),
         QStringLiteral("--notice"), QStringLiteral("점검 안내/똠방각하 & <b>")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    FormPost poster;
    const QUrl url = standin.url(QStringLiteral("/login_Mailora.php"));
    // The notice contains & and <b>, which must come back as plain text from an HTML title instead
    // of being read as markup.
    EXPECT_EQ(postAndWait(poster, url, loginForm("홍길동", "비밀 번호")).title(),
              QStringLiteral("2016-01-01|v9.0|OK|0|0|점검 안내/똠방각하 & <b>"));
    // Fields count from 0, so section 2 is the verdict. Here the | stands in the password that was
    // sent, not in the answer, and does not shift the fields.
    EXPECT_EQ(postAndWait(poster, url, loginForm("abc", "x|y")).title().section('|', 2, 2),
              QStringLiteral("OK"));
    // The accounts file replaces the demo account.
    EXPECT_EQ(postAndWait(poster, url, loginForm("demo", "demo")).title().section('|', 2, 2),
              QStringLiteral("NO"));
    // The password is looked for twice, as readable text and in its form encoding, because a
    // logged request body would contain the second.
    const QString log = standin.errors();
    EXPECT_FALSE(log.contains(QStringLiteral("비밀"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromLatin1(formEncode(QStringLiteral("비밀 번호")))));
}

// Sends lot and road records together in one batch, so a single comparison checks the lookups, the
// order of the answers and that a record without a match does not stop the ones after it.
TEST(StandinAddressService, ResolvesLotAndRoadRecordsInOrder) {
    StandinProcess standin(withData({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    struct Case {
        const char* record;
        const char* postcode;
    };
    // A record has nine fields split by |, starting with the number that the answer repeats. The
    // fifth holds a road or a village, and the next two the main and sub number. Rows 4 and 5
    // differ in the eighth field, the mountain lot mark, and get different postcodes for the same
    // lot 85-4. Rows 11 and 12 stand on either side of a range end: 45-5 lies within 45-4 to 45-6,
    // 45-7 does not and gives N.
    const Case cases[] = {
        {"1|서울|강동구|성내1동||294||0|7", "134-848"},    // 294∼299
        {"2|서울|강동구|성내1동||293|11|0|7", "134-848"},  // 293-(10∼12)
        {"3|서울|강동구|성내1동||111|55|0|7", "134-883"},  // 111-(55)
        {"4|부산|동구|범일4동||85|4|1|7", "601-809"},      // 산85-(4∼5)
        {"5|부산|동구|범일4동||85|4|0|7", "601-804"},  // not a mountain lot: 범일1동 70∼222
        {"6|대구|달성군|옥포면|기세리|500||0|8", "711-842"},  // village range 304∼947
        {"7|경기|덕양구|주교동||600||0|7", "412-811"},        // 고양시 덕양구, 575∼602
        {"8|서울|중구|주교동||600||0|7", "100-330"},          // same town, other district
        {"9|세종||고운동||5||0|5", "339-002"},
        {"10|서울|강남구||강남대로|240|||", "06267"},       // 238–246
        {"11|서울|강남구||강남대로120길|45|5||", "06118"},  // 45-4 to 45-6
        {"12|서울|강남구||강남대로120길|45|7||", "N"},
        {"13|서울|종로구||종로|110|||", "03192"},  // first of two overlapping ranges
        {"14|서울|강남구||없는길|1|||", "N"},
        {"15|제주|제주시|없는동||1||0|7", "N"},
    };
    QStringList records;
    QString expected;
    // The expected text is built from each record's own number: row 1 adds "1|134-848^" and row 12
    // adds "12|N^". An answer paired with the wrong record would therefore show up as well.
    for (const Case& c : cases) {
        records << QString::fromUtf8(c.record);
        expected += QString::fromUtf8(c.record).section('|', 0, 0) + '|' +
                    QString::fromUtf8(c.postcode) + '^';
    }
    FormPost poster;
    PostOutcome reply = postAndWait(poster, standin.url(QStringLiteral("/addr2015.php")),
                                    batchForm("demo", records));
    ASSERT_TRUE(reply.completed) << reply.failure.toStdString();
    EXPECT_EQ(reply.bodyHtml(), expected);
    EXPECT_FALSE(standin.errors().contains(QStringLiteral("성내")))
        << "addresses stay out of the log";
}

// An account that is not known gives 403, while a body that does not keep to the batch format
// gives 400. The unknown id comes with a well-formed record, so nothing but the account can be the
// cause.
TEST(StandinAddressService, RefusesWhatIsNotABatchOfAKnownAccount) {
    StandinProcess standin(withData({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    const QUrl url = standin.url(QStringLiteral("/addr2015.php"));
    const QString record = QStringLiteral("12|서울|강동구|성내1동||294||0|7");
    struct Case {
        const char* what;
        QByteArray body;
        int status;
    };
    // The second case announces two records and sends one. The third has the right count but
    // leaves off the closing ^, so its single record is unfinished.
    const Case cases[] = {
        {"unknown id", batchForm(QStringLiteral("nobody"), {record}), 403},
        {"count differs",
         addressRequestForm(QStringLiteral("demo"), 2, record + '^', currentTimeText()), 400},
        {"record without its ^", addressRequestForm(QStringLiteral("demo"), 1, record, {}), 400},
        {"record of three fields", batchForm(QStringLiteral("demo"), {QStringLiteral("1|a|b")}),
         400},
        {"count not a number", QByteArray("id=demo&cnt=x&gil=&time="), 400},
    };
    FormPost poster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostOutcome reply = postAndWait(poster, url, c.body);
        // An error status counts as not completed although an answer arrived. The status tells
        // such a refusal from a lost connection, which reads as 0.
        EXPECT_FALSE(reply.completed);
        EXPECT_EQ(reply.httpStatus, c.status);
    }
}

// The two options act together but at different times: the first request gets a plain page, and
// later batches are cut to two records.
TEST(StandinAddressService, AnswersOnlyLeadingRecordsAndPlainPagesWhenAsked) {
    StandinProcess standin(withData({QStringLiteral("--max-records"), QStringLiteral("2"),
                                     QStringLiteral("--plain-first"), QStringLiteral("1")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    const QUrl url = standin.url(QStringLiteral("/addr2015.php"));
    const QStringList records{QStringLiteral("20|서울|강동구|성내1동||294||0|7"),
                              QStringLiteral("21|서울|강남구||강남대로|240|||"),
                              QStringLiteral("22|서울|강남구||없는길|1|||")};
    FormPost poster;
    PostOutcome plain = postAndWait(poster, url, batchForm("demo", records));
    ASSERT_TRUE(plain.completed) << plain.failure.toStdString();
    // Neither separator may appear, so a client cannot mistake this page for an answer. The
    // request still completes, as the page is an ordinary successful one.
    EXPECT_FALSE(plain.bodyHtml().contains('^'));
    EXPECT_FALSE(plain.title().contains('|'));
    // The same three records again. Record 22 is missing altogether, which differs from the N that
    // an address without a match gets.
    EXPECT_EQ(postAndWait(poster, url, batchForm("demo", records)).bodyHtml(),
              QStringLiteral("20|134-848^21|06267^"));
    // The address request used up the one plain page, so the login gets its full title: six fields
    // with five bars between and after them.
    EXPECT_EQ(postAndWait(poster, standin.url(QStringLiteral("/login_Mailora.php")),
                          loginForm("demo", "demo"))
                  .title()
                  .count('|'),
              5);
}

// A limit of 0 means no records, not no limit. The reply still completes, with an empty body.
TEST(StandinAddressService, AnswersNoRecordsWhenAskedForNone) {
    StandinProcess standin(withData({QStringLiteral("--max-records"), QStringLiteral("0")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    FormPost poster;
    PostOutcome reply =
        postAndWait(poster, standin.url(QStringLiteral("/addr2015.php")),
                    batchForm("demo", {QStringLiteral("20|서울|강동구|성내1동||294||0|7")}));
    ASSERT_TRUE(reply.completed) << reply.failure.toStdString();
    EXPECT_EQ(reply.bodyHtml(), QString());
}

// Sends hand-written requests whose line ends or length headers are unusual but must each get a
// definite answer.
TEST(StandinHttp, AnswersOrRefusesEveryRequestFraming) {
    StandinProcess standin(withData({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    const QByteArray login = loginForm("demo", "demo");
    // The length counts the encoded bytes of the body, so the cases that use it describe their
    // body exactly.
    const QByteArray length = QByteArray::number(login.size());
    struct Case {
        const char* what;
        QByteArray request;
        QByteArray status;
    };
    // With two different lengths the end of the body is uncertain, so the request is refused. The
    // same length given twice leaves no doubt and is accepted. The last two cases end their header
    // lines without a carriage return, once with and once without a body to find after the blank
    // line.
    const Case cases[] = {
        {"two lengths that differ",
         "POST /login_Mailora.php HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n"
         "Content-Length: " +
             length + "\r\n\r\n" + login,
         "HTTP/1.1 400 Bad Request"},
        {"the same length twice",
         "POST /login_Mailora.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + length +
             "\r\nContent-Length: " + length + "\r\n\r\n" + login,
         "HTTP/1.1 200 OK"},
        {"bare LF line ends", "GET / HTTP/1.1\nHost: x\n\n", "HTTP/1.1 200 OK"},
        {"bare LF line ends with a body",
         "POST /login_Mailora.php HTTP/1.1\nHost: x\nContent-Length: " + length + "\n\n" + login,
         "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the host and port of this address are used; the path stands in the request text.
        EXPECT_EQ(rawStatusLine(standin.url(), c.request), c.status);
    }
}

// Six unfinished requests meet a limit of four connections. The first four hold their places until
// the idle time of 300 ms runs out and get 408, while the last two find no place and get 503.
TEST(StandinHttp, SlowIncompleteRequestsHoldNoConnectionForLong) {
    StandinProcess standin(withData({QStringLiteral("--idle-timeout"), QStringLiteral("300"),
                                     QStringLiteral("--max-connections"), QStringLiteral("4")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    const QUrl url = standin.url();
    // Each announces 4 MB and sends a few bytes of it.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 6; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), static_cast<quint16>(url.port()));
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write(
            "POST /addr2015.php HTTP/1.1\r\nHost: x\r\nContent-Length: 4000000\r\n\r\nid=");
        // Hands the bytes to the system now. The first four sockets then wait at most 50 ms each,
        // about 200 ms together, which stays below the idle time of 300 ms: the first is still
        // open when the fifth connects. The last two wait for their refusal, which comes without a
        // timeout.
        socket->flush();
        // One at a time, so that the server counts them in this order.
        socket->waitForReadyRead(i < 4 ? 50 : 5000);
        // Keeps the socket open, since destroying it would close the connection and free its
        // place.
        slow.push_back(std::move(socket));
    }
    std::vector<QByteArray> status;
    for (auto& socket : slow) {
        // The wait above may already have received the answer, so take what is buffered first;
        // waiting first would wait for more data.
        QByteArray answer = socket->readAll();
        while (!answer.contains('\n') && socket->waitForReadyRead(5000))
            answer += socket->readAll();
        status.push_back(answer.left(answer.indexOf('\n')).trimmed());
    }
    const std::vector<QByteArray> expected = {
        "HTTP/1.1 408 Request Timeout",     "HTTP/1.1 408 Request Timeout",
        "HTTP/1.1 408 Request Timeout",     "HTTP/1.1 408 Request Timeout",
        "HTTP/1.1 503 Service Unavailable", "HTTP/1.1 503 Service Unavailable"};
    EXPECT_EQ(status, expected);
    // Destroying the sockets closes their connections before the last request asks for a place.
    slow.clear();
    // Once they are gone, requests are answered again.
    EXPECT_EQ(rawStatusLine(url, "GET / HTTP/1.1\r\nHost: x\r\n\r\n"), "HTTP/1.1 200 OK");
}

// Compares the downloads with the files in the data folder, after the one shortened download has
// been used up.
TEST(StandinDownloads, ServeTheBookFilesWithTheirLength) {
    StandinProcess standin(withData({QStringLiteral("--short-first"), QStringLiteral("1")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    QNetworkAccessManager client;
    const QUrl bookUrl = standin.url(QStringLiteral("/addrix/addrix.txt"));
    const QByteArray book = fileBytes(QDir(StandinProcess::dataDir()).filePath("Addrix.txt"));
    // An empty file would make the check below impossible, as no body is shorter than 0 bytes.
    ASSERT_FALSE(book.isEmpty());
    // A HEAD sends no body, so it uses up no short download: the GET after it is cut short.
    const GetResult head = headAndWait(client, bookUrl);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.contentLength, QByteArray::number(book.size()));
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_LT(getAndWait(client, bookUrl).body.size(), book.size());

    // Addrix.txt comes round again and must now be complete, which shows that the short download
    // happened once. The address is in lower case while the file's own name has a capital.
    for (const char* name : {"Addrix.ini", "Addrix.txt"}) {
        SCOPED_TRACE(name);
        const QByteArray expected = fileBytes(QDir(StandinProcess::dataDir()).filePath(name));
        ASSERT_FALSE(expected.isEmpty());
        GetResult got = getAndWait(client, standin.url("/addrix/" + QString(name).toLower()));
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.contentLength, QByteArray::number(expected.size()));
        EXPECT_TRUE(got.body == expected);
    }
}

// A path that is not served gives 404. A served path asked with the wrong method gives 405: a GET
// to the address service, or a POST to a download.
TEST(StandinPages, ServeTheOpenedPagesAndRefuseOthers) {
    StandinProcess standin(withData({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    QNetworkAccessManager client;
    for (const char* path : {"/", "/pass.htm", "/mailoraNexcelDN.htm"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(getAndWait(client, standin.url(path)).status, 200);
    }
    EXPECT_EQ(getAndWait(client, standin.url("/other.htm")).status, 404);
    EXPECT_EQ(getAndWait(client, standin.url("/addr2015.php")).status, 405);
    FormPost poster;
    EXPECT_EQ(postAndWait(poster, standin.url("/addrix/addrix.txt"), "x=1").httpStatus, 405);
}

TEST(StandinFaults, DropThenFailThenAnswer) {
    // The client resends once after a connection closed unanswered: two drops, one failure.
    StandinProcess standin(withData({QStringLiteral("--drop-first"), QStringLiteral("2"),
                                     QStringLiteral("--error-first"), QStringLiteral("1")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    FormPost poster;
    const QUrl url = standin.url(QStringLiteral("/login_Mailora.php"));
    PostOutcome dropped = postAndWait(poster, url, loginForm("demo", "demo"));
    EXPECT_FALSE(dropped.completed);
    // No HTTP answer arrived at all, so there is no status to report.
    EXPECT_EQ(dropped.httpStatus, 0);
    PostOutcome failed = postAndWait(poster, url, loginForm("demo", "demo"));
    EXPECT_FALSE(failed.completed);
    EXPECT_EQ(failed.httpStatus, 500);
    // Both faults are used up by now, so the same login goes through.
    PostOutcome answered = postAndWait(poster, url, loginForm("demo", "demo"));
    EXPECT_TRUE(answered.completed) << answered.failure.toStdString();
    // Two drops for one post prove that the client sent it again once and then gave up.
    EXPECT_EQ(standin.errors().count(QStringLiteral("dropped")), 2);
}

TEST(StandinCommandLine, RefusesWrongArgumentsWithAMessage) {
    // Serves twice: as a data folder without the data files, and as the place of an accounts file
    // that does not exist.
    QTemporaryDir empty;
    const QStringList cases[] = {
        {},
        withData({QStringLiteral("--max-records"), QStringLiteral("-1")}),
        withData({QStringLiteral("--delay"), QStringLiteral("9999999")}),
        withData({QStringLiteral("--demo-account"), QStringLiteral("nopassword")}),
        withData({QStringLiteral("--accounts"), empty.filePath(QStringLiteral("missing"))}),
        {QStringLiteral("--data"), empty.path()},
        withData({QStringLiteral("--bogus")}),
        withData({QStringLiteral("--port"), QStringLiteral("70000")}),
        withData({QStringLiteral("--idle-timeout"), QStringLiteral("0")}),
        withData({QStringLiteral("stray")}),
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        process.start(StandinProcess::program(), arguments);
        // A service that accepted the arguments would go on running, so this wait would time out
        // and fail the test.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        const QByteArray errors = process.readAllStandardError();
        EXPECT_TRUE(errors.startsWith("mailora-standin: "));
        // A wrong option or value points to the help; a missing or damaged file says which.
        const bool usage =
            arguments.size() != 2 && !arguments.contains(QStringLiteral("--accounts"));
        // The data folder case is the one with exactly two arguments: the first case has none and
        // withData adds at least one to its two. It and the missing accounts file are problems
        // with files, where the help would be of no use.
        EXPECT_EQ(errors.endsWith("(see --help)\n"), usage) << errors.constData();
    }
}

}  // namespace
}  // namespace mailora::testing
