/*
 * Ties a child process to the object's lifetime: the constructor blocks until the first stdout
 * line yields the port that url() builds on, and the destructor ends the process.
 */
#include "tests/support/standinProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace mailora::testing {

QString StandinProcess::program() {
    return QStringLiteral(MAILORA_STANDIN);
}
QString StandinProcess::dataDir() {
    return QStringLiteral(MAILORA_DATA_DIR "/book-2015");
}

StandinProcess::StandinProcess(const QStringList& arguments) {
    process_.setProgram(program());
    process_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    process_.start();
    if (!process_.waitForStarted(10000)) return;
    static const QRegularExpression listening(
        QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)\\s*$"));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        // Waits for a whole line, so a port number that has only half arrived is never parsed.
        if (process_.canReadLine()) {
            const QRegularExpressionMatch m =
                listening.match(QString::fromUtf8(process_.readLine()));
            // Only the first line counts: if it does not match, port_ stays 0 and started() is
            // false.
            if (m.hasMatch()) port_ = static_cast<quint16>(m.captured(1).toUInt());
            return;
        }
        process_.waitForReadyRead(100);
    }
}

StandinProcess::~StandinProcess() {
    // QProcess signals only the process it started, by the PID it holds.
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QUrl StandinProcess::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

QString StandinProcess::errors() {
    // Reading empties the process's buffer, so errors_ keeps the earlier text for repeated calls.
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return errors_;
}

}  // namespace mailora::testing
