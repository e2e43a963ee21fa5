#pragma once
// Starts mailora-standin on a free 127.0.0.1 port for one test and stops it again.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace mailora::testing {

class StandinProcess {
  public:
    // Starts the service with these arguments (--port 0 is added) and waits for its first line.
    // started() is false when it did not come up; errors() then says why.
    explicit StandinProcess(const QStringList& arguments);
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    bool started() const { return port_ != 0; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Everything the service wrote to stderr so far: its request log.
    QString errors();

    static QString program();
    static QString dataDir();  // the shared 2015 book

  private:
    QProcess process_;
    quint16 port_ = 0;
    QString errors_;
};

}  // namespace mailora::testing
