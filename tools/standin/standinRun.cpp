#include "tools/standin/standinRun.h"

#include <algorithm>

#include <cstdio>

#include "base/encoding.h"
#include "base/failure.h"
#include "tools/standin/standinService.h"

namespace mailora::standin {

int runStandin(QCoreApplication& app, const StandinOptions& options) {
    const LoadedBook book = readPostcodeBook(options.dataDir.toStdString());
    std::optional<RoadBook> roads;
    if (!options.roadsFile.isEmpty()) roads = RoadBook::fromFile(options.roadsFile);
    // Today's codes where the book's folder holds a store of them; a damaged one is an error.
    std::shared_ptr<today::TodayStore> store =
        today::TodayStore::open(options.dataDir.toStdString());
    Accounts accounts = options.accountsFile.isEmpty() ? Accounts::demo(options.demoAccount)
                                                       : Accounts::fromFile(options.accountsFile);

    std::fprintf(
        stderr, "book %s: %d records, data date %s; %s; %d account(s)\n",
        qUtf8Printable(options.dataDir), book.book.count(), utf16ToUtf8(book.book.dataDate).c_str(),
        roads ? qUtf8Printable(
                    QStringLiteral("%1 road ranges from %2 (%3 rows without a range skipped)")
                        .arg(roads->size())
                        .arg(options.roadsFile)
                        .arg(roads->skipped()))
              : "no road file: road requests answer N",
        accounts.size());
    if (store)
        std::fprintf(stderr, "today's codes: %d province(s), issue %d\n", store->provinceCount(),
                     store->issueDate());

    StandinService service(options, book, std::move(roads), std::move(accounts), std::move(store));
    HttpServer server([&service](const HttpRequest& r) { return service.answer(r); },
                      options.delayMs,
                      {.idleTimeoutMs = options.idleTimeoutMs,
                       .requestDeadlineMs = std::max(options.idleTimeoutMs, 30000),
                       .maxConnections = options.maxConnections});
    const quint16 port = server.listen(options.port);
    if (port == 0) {
        throw Failure(failure::fileNotFound,
                      "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " +
                          server.errorString().toStdString());
    }
    std::printf("listening on http://127.0.0.1:%u\n", static_cast<unsigned>(port));
    std::fflush(stdout);
    return app.exec();
}

}  // namespace mailora::standin
