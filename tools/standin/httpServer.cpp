/*
 * Accepts connections on the loopback address and serves one request on each. An accepted socket
 * gets two timers and a reader that gathers bytes until the request is complete or found wrong.
 * Whichever comes first, that result or a timeout, stops the timers, detaches the reader and leads
 * to a single send(), which closes the connection. Everything is driven by signals, so the code
 * holds no loop that waits for a client.
 */
#include "tools/standin/httpServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <utility>

namespace mailora::standin {
namespace {

constexpr qsizetype maxHeaderBytes = 64 * 1024;
constexpr qsizetype maxBodyBytes = 4 * 1024 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

HttpAnswer plainError(int status, const QByteArray& why) {
    return {.status = status, .contentType = "text/plain; charset=utf-8", .body = why + "\n"};
}

// Where the header block ends: at the first empty line, whether lines end in CR LF or a bare LF.
// Returns where the last header line ends and the length of the separator from there to the
// body; the position is -1 while no empty line has come.
std::pair<qsizetype, qsizetype> headerEnd(const QByteArray& buffer) {
    // Both patterns start at the LF of the last header line, so a CR before it stays in the header
    // block and is trimmed with its line. "GET / HTTP/1.1\r\n\r\n" gives position 15 and separator
    // length 3, which adds up to its 18 bytes.
    const qsizetype lf = buffer.indexOf("\n\n");
    const qsizetype crlf = buffer.indexOf("\n\r\n");
    if (lf >= 0 && (crlf < 0 || lf < crlf)) return {lf, 2};
    return {crlf, 3};
}

// Reads one request out of the bytes received so far.
class RequestReader {
  public:
    enum class State { incomplete, complete, failed };

    // Takes the next bytes received and says whether the request is finished. Until the headers
    // are read buffer_ holds everything received; afterwards it holds body bytes only, which the
    // comparison with bodyLength_ relies on. The caller stops feeding after complete or failed.
    State feed(QTcpSocket* socket, const QByteArray& bytes) {
        buffer_ += bytes;
        if (!headersRead_) {
            const auto [end, separator] = headerEnd(buffer_);
            if (end < 0)
                return buffer_.size() > maxHeaderBytes ? fail(413, "headers too large")
                                                       : State::incomplete;
            if (!readHeaders(buffer_.left(end))) return State::failed;
            buffer_.remove(0, end + separator);
            headersRead_ = true;
            // Such a client may hold its body back until it gets this line. It is sent once, as
            // later calls skip the header branch.
            if (request_.headers.value("expect").toLower() == "100-continue") {
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
        }
        if (buffer_.size() < bodyLength_) return State::incomplete;
        // Bytes beyond the announced length are left out. Without a Content-Length the length is 0
        // and the request is complete as soon as its headers are.
        request_.body = buffer_.left(bodyLength_);
        return State::complete;
    }

    const HttpRequest& request() const { return request_; }
    const HttpAnswer& failure() const { return failure_; }

  private:
    State fail(int status, const QByteArray& why) {
        failure_ = plainError(status, why);
        return State::failed;
    }

    // Fills request_ and bodyLength_ from the header block. When it returns false, fail() has
    // already stored the answer to send.
    bool readHeaders(const QByteArray& head) {
        const QList<QByteArray> lines = head.split('\n');
        // Trimming takes off the CR. The split is at single blanks, so a doubled blank makes four
        // parts and is refused.
        const QList<QByteArray> start = lines.front().trimmed().split(' ');
        if (start.size() != 3 || !start[2].startsWith("HTTP/1.")) {
            fail(400, "malformed request line");
            return false;
        }
        request_.method = start[0];
        const qsizetype q = start[1].indexOf('?');
        request_.path = q < 0 ? start[1] : start[1].left(q);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Refuses a line without a colon as well as one with an empty name.
            if (colon <= 0) {
                fail(400, "malformed header line");
                return false;
            }
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            // Two lengths that differ leave the body's end in doubt: refused, not guessed.
            if (name == "content-length" && request_.headers.contains(name) &&
                request_.headers.value(name) != value) {
                fail(400, "conflicting Content-Length headers");
                return false;
            }
            // Names are stored in lower case, which the lookups here rely on. A repeated header
            // keeps its last value.
            request_.headers.insert(name, value);
        }
        // Only bodies with a known length are read. Without this test a chunked request would pass
        // for one of length 0 and reach the handler without its body.
        if (request_.headers.contains("transfer-encoding")) {
            fail(501, "send the body with a Content-Length");
            return false;
        }
        bool ok = true;
        const QByteArray length = request_.headers.value("content-length", "0");
        bodyLength_ = length.toLongLong(&ok);
        // ok is false for text and for numbers too large for 64 bits; a minus sign parses, hence
        // the second test.
        if (!ok || bodyLength_ < 0) {
            fail(400, "malformed Content-Length");
            return false;
        }
        if (bodyLength_ > maxBodyBytes) {
            fail(413, "body too large");
            return false;
        }
        return true;
    }

    QByteArray buffer_;
    bool headersRead_ = false;
    qint64 bodyLength_ = 0;
    HttpRequest request_;
    HttpAnswer failure_;
};

}  // namespace

HttpServer::HttpServer(Handler handler, int delayMs, Limits limits)
    : handler_(std::move(handler)), delayMs_(delayMs), limits_(limits) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

quint16 HttpServer::listen(quint16 port) {
    return server_.listen(QHostAddress::LocalHost, port) ? server_.serverPort() : 0;
}

void HttpServer::accept() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        ++open_;
        // The count falls when the socket object is destroyed, so a refused connection, or one
        // waiting for its delayed answer, still counts until then.
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        // The new socket is already counted: with a limit of 16, the 17th makes open_ 17 and gets
        // 503, without timers or a reader.
        if (open_ > limits_.maxConnections) {
            send(socket, plainError(503, "too many open connections"));
            continue;
        }
        // The idle timer restarts with every read; the deadline does not.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        // Shared by both timers. Stopping both and detaching the reader keeps the other timer or
        // late bytes from causing a second answer.
        auto timedOut = [this, socket, idle, deadline] {
            idle->stop();
            deadline->stop();
            disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            send(socket, plainError(408, "the request did not come in time"));
        };
        connect(idle, &QTimer::timeout, socket, timedOut);
        connect(deadline, &QTimer::timeout, socket, timedOut);
        idle->start(limits_.idleTimeoutMs);
        deadline->start(limits_.requestDeadlineMs);
        // Owned by the readyRead connection below, whose lambda holds the pointer, so each socket
        // has its own reader.
        auto reader = std::make_shared<RequestReader>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader, idle, deadline] {
            const RequestReader::State state = reader->feed(socket, socket->readAll());
            if (state == RequestReader::State::incomplete) {
                idle->start(limits_.idleTimeoutMs);
                return;
            }
            idle->stop();
            deadline->stop();
            disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            const HttpAnswer answer = state == RequestReader::State::complete
                                          ? handler_(reader->request())
                                          : reader->failure();
            // The handler has already run by now; only the sending waits. The 503 and 408 answers
            // go out without this delay.
            if (delayMs_ == 0) {
                send(socket, answer);
            } else {
                // The socket is the timer's context: a client gone meanwhile cancels the answer.
                QTimer::singleShot(delayMs_, socket,
                                   [this, socket, answer] { send(socket, answer); });
            }
        });
    }
}

// Writes the answer as its delivery asks and closes in every case; drop goes straight to the
// closing.
void HttpServer::send(QTcpSocket* socket, const HttpAnswer& answer) {
    if (answer.delivery != HttpAnswer::Delivery::drop) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonPhrase(answer.status) + "\r\n";
        if (!answer.contentType.isEmpty()) head += "Content-Type: " + answer.contentType + "\r\n";
        // For half delivery the whole length is still announced: with a body of 1001 bytes the
        // client is told 1001 and gets 500, so it can tell that the transfer broke off.
        head += "Content-Length: " +
                QByteArray::number(answer.contentLength.value_or(answer.body.size())) + "\r\n";
        for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (!answer.headersOnly) {
            socket->write(answer.delivery == HttpAnswer::Delivery::half
                              ? answer.body.left(answer.body.size() / 2)
                              : answer.body);
        }
    }
    // Closes only after the bytes written above have gone out, unlike abort(), which would discard
    // them.
    socket->disconnectFromHost();
}

}  // namespace mailora::standin
