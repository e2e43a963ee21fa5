#pragma once
// A loopback server that answers every connection with one fixed response and keeps what the
// client sent, for checking request bytes and answers the stand-in never gives.

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace mailora::testing {

class CannedServer {
  public:
    explicit CannedServer(QByteArray response);

    QUrl url(const QString& path) const;
    // The bytes of the last request received so far.
    const QByteArray& request() const { return request_; }

  private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

}  // namespace mailora::testing
