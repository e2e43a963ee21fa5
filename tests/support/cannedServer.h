#pragma once
// A loopback server that answers every connection with one fixed response and keeps what the
// client sent, for checking request bytes and answers the stand-in never gives.

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

namespace mailora::testing {

class CannedServer {
  public:
    // With a drip interval the response goes out one byte per interval, as a hostile server
    // holds a client.
    explicit CannedServer(QByteArray response, std::chrono::milliseconds drip = {});

    // Answers requests for this path with another response.
    void answer(const QByteArray& path, QByteArray response) {
        byPath_[path] = std::move(response);
    }

    QUrl url(const QString& path) const;
    // The bytes of the last request received so far.
    const QByteArray& request() const { return request_; }
    // How many connections were accepted.
    int connections() const { return connections_; }

  private:
    QTcpServer server_;
    QByteArray response_;
    QMap<QByteArray, QByteArray> byPath_;
    std::chrono::milliseconds drip_;
    QByteArray request_;
    int connections_ = 0;
};

}  // namespace mailora::testing
