#include "tests/support/cannedServer.h"

#include <QTcpSocket>

namespace mailora::testing {

CannedServer::CannedServer(QByteArray response) : response_(std::move(response)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            request_.clear();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                const qsizetype headEnd = request_.indexOf("\r\n\r\n");
                if (headEnd < 0) return;
                const qsizetype at = request_.toLower().indexOf("content-length:");
                const qsizetype length =
                    at < 0 ? 0
                           : request_.mid(at + 15, request_.indexOf("\r\n", at) - at - 15)
                                 .trimmed()
                                 .toLongLong();
                if (request_.size() < headEnd + 4 + length) return;
                socket->write(response_);
                socket->disconnectFromHost();
            });
        }
    });
}

QUrl CannedServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

}  // namespace mailora::testing
