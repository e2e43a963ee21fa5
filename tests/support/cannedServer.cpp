/*
 * Serves canned HTTP answers from Qt signals, so the thread that owns the server must run its
 * event loop. A new connection clears request_, readyRead appends to it until head and body are
 * complete, and then the answer chosen by path goes out, at once or byte by byte. The sockets
 * share request_, so it holds one clean request only when connections come one after another.
 */
#include "tests/support/cannedServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace mailora::testing {

CannedServer::CannedServer(QByteArray response, std::chrono::milliseconds drip)
    : response_(std::move(response)), drip_(drip) {
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            request_.clear();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                const qsizetype headEnd = request_.indexOf("\r\n\r\n");
                // A request may arrive in pieces; until the blank line is in, wait for the next
                // readyRead.
                if (headEnd < 0) return;
                const qsizetype at = request_.toLower().indexOf("content-length:");
                // The header name with its colon is 15 characters long. Without the header the
                // body counts as empty.
                const qsizetype length =
                    at < 0 ? 0
                           : request_.mid(at + 15, request_.indexOf("\r\n", at) - at - 15)
                                 .trimmed()
                                 .toLongLong();
                if (request_.size() < headEnd + 4 + length) return;
                // "GET /a HTTP/1.1" gives "/a"; a query string stays part of the key.
                const QByteArray path = request_.left(request_.indexOf("\r\n")).split(' ').value(1);
                const QByteArray response = byPath_.value(path, response_);
                if (drip_.count() <= 0) {
                    socket->write(response);
                    socket->disconnectFromHost();
                    return;
                }
                // Owned by the socket, so a client that leaves early ends the drip too.
                auto* timer = new QTimer(socket);
                auto sent = std::make_shared<qsizetype>(0);
                QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, response, sent] {
                    if (*sent >= response.size()) {
                        timer->stop();
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(response.mid((*sent)++, 1));
                });
                timer->start(drip_);
            });
        }
    });
}

QUrl CannedServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

}  // namespace mailora::testing
