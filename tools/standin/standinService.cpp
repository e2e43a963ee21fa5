#include "tools/standin/standinService.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "base/encoding.h"
#include "base/failure.h"
#include "service/requestRecord.h"
#include "tools/standin/formDecoding.h"

namespace mailora::standin {
namespace {

// A page in code page 949, as the maker's pages are, or in UTF-8 when a character has no code
// page form (a notice given on the command line may hold one).
HttpAnswer htmlPage(const QString& title, const QString& body, int status = 200) {
    // Three strings go into one arg call, which fills the places in a single pass, so a "%1"
    // inside a title or body stays text. body is inserted as ready HTML; the title is escaped
    // here.
    const QString page =
        QStringLiteral("<html><head>%1<title>%2</title></head><body>%3</body></html>");
    const QString meta =
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">");
    const QString escapedTitle = title.toHtmlEscaped();
    try {
        const QString text = page.arg(meta.arg(QStringLiteral("euc-kr")), escapedTitle, body);
        // Throws Failure for a character outside the code page. The whole page is then built
        // again, so that the meta tag, the header and the bytes agree on the charset.
        const std::string bytes = utf16ToCp949(text.toStdU16String());
        return {.status = status,
                .contentType = "text/html; charset=euc-kr",
                .body = QByteArray::fromStdString(bytes)};
    } catch (const Failure&) {
        const QString text = page.arg(meta.arg(QStringLiteral("utf-8")), escapedTitle, body);
        return {.status = status, .contentType = "text/html; charset=utf-8", .body = text.toUtf8()};
    }
}

HttpAnswer errorPage(int status, const QString& why) {
    return htmlPage(QStringLiteral("Mailora"), why.toHtmlEscaped(), status);
}

}  // namespace

StandinService::StandinService(StandinOptions options, const LoadedBook& book,
                               std::optional<RoadBook> roads, Accounts accounts,
                               std::shared_ptr<today::TodayStore> store)
    : options_(std::move(options)),
      dataDate_(options_.dataDate.isEmpty() ? QString::fromStdU16String(book.book.dataDate)
                                            : options_.dataDate),
      resolver_(book.book, std::move(roads), std::move(store)),
      accounts_(std::move(accounts)) {}

// With dropFirst 2 and errorFirst 1, requests 1 and 2 are dropped, request 3 gets a 500 page and
// request 4 is the first to reach route. Requests for unknown paths count as well.
HttpAnswer StandinService::answer(const HttpRequest& request) {
    ++requestsSeen_;
    QString note;
    HttpAnswer result;
    if (requestsSeen_ <= options_.dropFirst) {
        result.delivery = HttpAnswer::Delivery::drop;
        note = QStringLiteral("dropped (fault)");
    } else if (requestsSeen_ <= options_.dropFirst + options_.errorFirst) {
        result = errorPage(500, QStringLiteral("The service is not available."));
        note = QStringLiteral("(fault)");
    } else {
        result = route(request, note);
    }
    // Set after the answer is built, so it also covers error pages and 405 answers to HEAD.
    result.headersOnly = request.method == "HEAD";
    const QByteArray status = result.delivery == HttpAnswer::Delivery::drop
                                  ? QByteArray("-")
                                  : QByteArray::number(result.status);
    std::fprintf(stderr, "%s %s %s %s\n", request.method.constData(), request.path.constData(),
                 status.constData(), qUtf8Printable(note));
    std::fflush(stderr);
    return result;
}

HttpAnswer StandinService::route(const HttpRequest& request, QString& note) {
    const QByteArray& path = request.path;
    const bool post = request.method == "POST";
    const bool head = request.method == "HEAD";
    const bool get = request.method == "GET" || head;
    auto wrongMethod = [&](const char* allowed) {
        HttpAnswer a = errorPage(405, QStringLiteral("Use %1.").arg(QLatin1String(allowed)));
        a.headers.append(qMakePair(QByteArray("Allow"), QByteArray(allowed)));
        return a;
    };

    if (path == "/login_Mailora.php" || path == "/rundel_Nexcel.php") {
        return post ? handshake(request, note) : wrongMethod("POST");
    }
    if (path == "/addr2015.php") return post ? addressBatch(request, note) : wrongMethod("POST");
    if (path == "/addrix/addrix.ini")
        return get ? bookFile(indexFileName, head, note) : wrongMethod("GET");
    if (path == "/addrix/addrix.txt")
        return get ? bookFile(bookFileName, head, note) : wrongMethod("GET");
    if (path == "/" || path == "/pass.htm" || path == "/mailoraNexcelDN.htm") {
        if (!get) return wrongMethod("GET");
        if (path == "/pass.htm") {
            return htmlPage(QStringLiteral("Mailora 회원가입"),
                            QStringLiteral("<h1>회원가입 / 정보수정</h1><p>The stand-in service "
                                           "keeps its accounts in a file.</p>"));
        }
        if (path == "/mailoraNexcelDN.htm") {
            return htmlPage(QStringLiteral("Mailora 다운로드"),
                            QStringLiteral("<h1>새 프로그램 다운로드</h1><p>Version %1.</p>")
                                .arg(options_.version.toHtmlEscaped()));
        }
        return htmlPage(QStringLiteral("Mailora"),
                        QStringLiteral("<h1>Mailora</h1><p>Stand-in online service.</p>"));
    }
    return errorPage(404, QStringLiteral("No such page."));
}

// Handshakes and address batches draw on the same allowance: with plainFirst 1, a handshake that
// comes first uses it up and the next batch is answered normally.
bool StandinService::nextFormReplyIsPlain() {
    if (plainSent_ >= options_.plainFirst) return false;
    ++plainSent_;
    return true;
}

HttpAnswer StandinService::handshake(const HttpRequest& request, QString& note) {
    const QHash<QString, QString> form = decodeForm(request.body);
    if (nextFormReplyIsPlain()) {
        note = QStringLiteral("page without separators (fault)");
        return htmlPage(QStringLiteral("Mailora"), QStringLiteral("Mailora"));
    }
    const QString id = form.value(QStringLiteral("id"));
    const bool accepted = accounts_.accepts(id, form.value(QStringLiteral("pw")));
    note = QStringLiteral("login %1 %2")
               .arg(id, accepted ? QStringLiteral("accepted") : QStringLiteral("refused"));
    // Six fields joined by bars, in the form "date|version|OK|0|0|notice". The notice is last, so
    // a bar inside it does not shift the fields before it. A refused login is still a 200 page and
    // differs in the third field.
    const QString title = QStringList{dataDate_,
                                      options_.version,
                                      accepted ? QStringLiteral("OK") : QStringLiteral("NO"),
                                      QStringLiteral("0"),
                                      QStringLiteral("0"),
                                      options_.notice}
                              .join(QLatin1Char('|'));
    return htmlPage(title, QStringLiteral("Mailora"));
}

HttpAnswer StandinService::addressBatch(const HttpRequest& request, QString& note) {
    const QHash<QString, QString> form = decodeForm(request.body);
    if (!accounts_.knows(form.value(QStringLiteral("id")))) {
        note = QStringLiteral("unknown account");
        return errorPage(403, QStringLiteral("Unknown account."));
    }
    bool numeric = false;
    const int count = form.value(QStringLiteral("cnt")).toInt(&numeric);
    const QString batch = form.value(QStringLiteral("gil"));
    if (!numeric || count < 0) return errorPage(400, QStringLiteral("cnt is not a count."));
    const OrProblem<std::vector<ReadRequest>> records = readRequestBatch(batch, count);
    if (!records) return errorPage(400, QString::fromStdString(records.problem->text));
    const std::vector<ReadRequest>& parsed = *records.value;
    if (nextFormReplyIsPlain()) {
        note = QStringLiteral("page without separators (fault)");
        return htmlPage(QStringLiteral("addr2015"), QStringLiteral("Searching"));
    }
    const qsizetype answered = options_.maxRecords
                                   ? std::min<qsizetype>(*options_.maxRecords, parsed.size())
                                   : parsed.size();
    QString body;
    for (qsizetype i = 0; i < answered; ++i) {
        // A reply record repeats the request's row field as it came.
        const bool garbled = options_.garbleLast && static_cast<size_t>(i) + 1 == parsed.size();
        body += parsed[i].rowField + QLatin1Char('|') +
                (garbled ? QStringLiteral("NOT A POSTCODE")
                         : resolver_.postcodeFor(parsed[i].request)) +
                QLatin1Char('^');
    }
    note = QStringLiteral("%1 of %2 records").arg(answered).arg(parsed.size());
    return htmlPage(QStringLiteral("addr2015"), body);
}

HttpAnswer StandinService::bookFile(const char* fileName, bool headersOnly, QString& note) {
    QFile file(QDir(options_.dataDir).filePath(QLatin1String(fileName)));
    if (!file.open(QIODevice::ReadOnly)) return errorPage(404, QStringLiteral("No such file."));
    HttpAnswer a{.contentType = "application/octet-stream"};
    if (headersOnly) {
        // No body goes out, so none is read and no short download is used up.
        a.contentLength = file.size();
        note = QStringLiteral("%1 bytes").arg(file.size());
        return a;
    }
    a.body = file.readAll();
    // Both files share this counter. The body is kept whole and just marked half, so the note can
    // give the full size and the cutting is left to the server.
    if (shortSent_ < options_.shortFirst) {
        ++shortSent_;
        a.delivery = HttpAnswer::Delivery::half;
        note = QStringLiteral("half of %1 bytes (fault)").arg(a.body.size());
    } else {
        note = QStringLiteral("%1 bytes").arg(a.body.size());
    }
    return a;
}

}  // namespace mailora::standin
