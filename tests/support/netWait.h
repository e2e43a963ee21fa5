#pragma once
// Runs one request to its end in a local event loop, for tests; and a port nothing answers on.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>

#include "service/formPost.h"

namespace mailora::testing {

PostOutcome postAndWait(FormPost& poster, const QUrl& url, const QByteArray& body);

struct GetResult {
    int status = 0;            // 0 when no HTTP answer came
    QByteArray contentLength;  // the raw header
    QByteArray body;
};
GetResult getAndWait(QNetworkAccessManager& client, const QUrl& url);
GetResult headAndWait(QNetworkAccessManager& client, const QUrl& url);

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
quint16 closedPort();

}  // namespace mailora::testing
