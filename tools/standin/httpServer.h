#pragma once
// A small HTTP/1.1 server on 127.0.0.1: one request per connection, answered in full, by
// halves or not at all, optionally after a delay. It gives the stand-in service the control
// over the connection that its fault options need.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <optional>

namespace mailora::standin {

struct HttpRequest {
    QByteArray method;
    QByteArray path;                        // without the query
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body{};
};

struct HttpAnswer {
    enum class Delivery {
        whole,
        half,  // the full Content-Length announced, half the body sent, then the connection closed
        drop,  // the connection closed without an answer
    };
    int status = 200;
    QByteArray contentType{};
    QByteArray body{};
    QList<QPair<QByteArray, QByteArray>> headers{};  // beyond Content-Type and Content-Length
    Delivery delivery = Delivery::whole;
    bool headersOnly = false;  // the answer to a HEAD request
    // Announced instead of the body's size, for a HEAD answer that leaves the body unread.
    std::optional<qint64> contentLength{};
};

class HttpServer : public QObject {
  public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    HttpServer(Handler handler, int delayMs);

    // Listens on 127.0.0.1; 0 picks a free port. The port listened on, or 0 on failure.
    quint16 listen(quint16 port);
    QString errorString() const { return server_.errorString(); }

  private:
    void accept();
    void send(QTcpSocket* socket, const HttpAnswer& answer);

    QTcpServer server_;
    Handler handler_;
    int delayMs_;
};

}  // namespace mailora::standin
