#pragma once
// The stand-in online service: the handshake, the address service, the two downloads and the
// pages the program opens, in the forms the program relies on, with bounded faults for tests.

#include <QString>
#include <memory>
#include <optional>

#include "engine/postcodeBook.h"
#include "service/addressResolver.h"
#include "tools/standin/accounts.h"
#include "tools/standin/httpServer.h"
#include "tools/standin/standinOptions.h"

namespace mailora::standin {

class StandinService {
  public:
    // store: today's codes of the data folder, asked before the book and the road table; null
    // for none.
    StandinService(StandinOptions options, const LoadedBook& book, std::optional<RoadBook> roads,
                   Accounts accounts, std::shared_ptr<today::TodayStore> store = nullptr);

    // One request in, its answer out; the fault counters advance here. Logs one line per request
    // to stderr, without passwords or addresses.
    HttpAnswer answer(const HttpRequest& request);

  private:
    HttpAnswer route(const HttpRequest& request, QString& note);
    HttpAnswer handshake(const HttpRequest& request, QString& note);
    HttpAnswer addressBatch(const HttpRequest& request, QString& note);
    HttpAnswer bookFile(const char* fileName, bool headersOnly, QString& note);
    bool nextFormReplyIsPlain();

    StandinOptions options_;
    QString dataDate_;
    AddressResolver resolver_;
    Accounts accounts_;
    int requestsSeen_ = 0;
    int plainSent_ = 0;
    int shortSent_ = 0;
};

}  // namespace mailora::standin
