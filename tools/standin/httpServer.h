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

    // What the server grants its clients: a connection whose request stops coming in for
    // idleTimeoutMs, or is not complete requestDeadlineMs after it opened, is answered 408 and
    // closed; connections beyond maxConnections are answered 503 at once. Slow, incomplete
    // requests thus hold neither sockets nor buffers for long.
    struct Limits {
        int idleTimeoutMs = 10000;
        int requestDeadlineMs = 30000;
        int maxConnections = 16;
    };

    HttpServer(Handler handler, int delayMs, Limits limits);
    HttpServer(Handler handler, int delayMs) : HttpServer(std::move(handler), delayMs, Limits{}) {}

    // Listens on 127.0.0.1; 0 picks a free port. The port listened on, or 0 on failure.
    quint16 listen(quint16 port);
    QString errorString() const { return server_.errorString(); }

  private:
    void accept();
    void send(QTcpSocket* socket, const HttpAnswer& answer);

    QTcpServer server_;
    Handler handler_;
    int delayMs_;
    Limits limits_;
    int open_ = 0;  // connections not yet closed
};

}  // namespace mailora::standin
