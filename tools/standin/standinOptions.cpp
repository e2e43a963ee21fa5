#include "tools/standin/standinOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "base/failure.h"

namespace mailora::standin {
namespace {

constexpr int maxCount = 1000000;
// Ten minutes, the upper bound of both --delay and --idle-timeout.
constexpr int maxDelayMs = 600000;

// Does not return, so the code after a failed test can rely on the test having passed.
[[noreturn]] void usage(const std::string& why) {
    throw Failure(failure::usageError, why + " (see --help)");
}

// An option left out gives unset, which is not checked against the range. A given one must be a
// whole number from least to limit: with least 1, "--idle-timeout 0" is refused, while "--delay 0"
// passes with the default least of 0.
int boundedNumber(const QCommandLineParser& parser, const QString& name, int limit, int unset = 0,
                  int least = 0) {
    if (!parser.isSet(name)) return unset;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < least || value > limit) {
        usage("--" + name.toStdString() + " takes a whole number from " + std::to_string(least) +
              " to " + std::to_string(limit));
    }
    return value;
}

}  // namespace

StandinOptions parseStandinOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A stand-in for the Mailora online service on 127.0.0.1, for tests and the demo."));
    parser.addHelpOption();
    const QList<QCommandLineOption> options{
        {QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("data"), QStringLiteral("Folder with Addrix.txt and Addrix.ini."),
         QStringLiteral("DIR")},
        {QStringLiteral("accounts"), QStringLiteral("Accounts file, one id<TAB>password a line."),
         QStringLiteral("FILE")},
        {QStringLiteral("demo-account"),
         QStringLiteral("The one account when no accounts file is given (default demo:demo)."),
         QStringLiteral("ID:PASSWORD")},
        {QStringLiteral("roads"),
         QStringLiteral("Road-name ranges (default: DIR/../roads-seoul.tsv when present)."),
         QStringLiteral("FILE")},
        {QStringLiteral("version"), QStringLiteral("Program version to report (default v8.1)."),
         QStringLiteral("TEXT")},
        {QStringLiteral("data-date"),
         QStringLiteral("Data date to report (default: the book's header date)."),
         QStringLiteral("TEXT")},
        {QStringLiteral("notice"), QStringLiteral("Notice to report; \"/\" breaks a line."),
         QStringLiteral("TEXT")},
        {QStringLiteral("delay"), QStringLiteral("Answer every request after MS milliseconds."),
         QStringLiteral("MS")},
        {QStringLiteral("drop-first"),
         QStringLiteral("Close the connection of the first K requests unanswered."),
         QStringLiteral("K")},
        {QStringLiteral("error-first"), QStringLiteral("Answer the next K requests with HTTP 500."),
         QStringLiteral("K")},
        {QStringLiteral("max-records"),
         QStringLiteral("Answer at most K records of each address batch."), QStringLiteral("K")},
        {QStringLiteral("plain-first"),
         QStringLiteral("Answer the first K form posts with pages without separators."),
         QStringLiteral("K")},
        {QStringLiteral("garble-last"),
         QStringLiteral("Answer the last record of each address batch with a postcode that is "
                        "not one.")},
        {QStringLiteral("short-first"),
         QStringLiteral("Send only half of the first K downloads, then close."),
         QStringLiteral("K")},
        {QStringLiteral("idle-timeout"),
         QStringLiteral("Close a connection whose request stops coming for MS milliseconds "
                        "(default 10000)."),
         QStringLiteral("MS")},
        {QStringLiteral("max-connections"),
         QStringLiteral("Refuse connections beyond N open ones (default 16)."),
         QStringLiteral("N")},
    };
    parser.addOptions(options);
    if (!parser.parse(arguments)) usage(parser.errorText().toStdString());
    // showHelp ends the process. It comes before the test for --data, so --help works on its own.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty())
        usage("unexpected argument " + parser.positionalArguments().front().toStdString());

    StandinOptions o;
    bool ok = false;
    // The option carries the default "0", so value() needs no isSet test here. The bound is
    // checked before the cast to 16 bits, which would turn 65536 into 0, the value for a free
    // port.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port > 65535) usage("--port takes 0 to 65535");
    o.port = static_cast<quint16>(port);
    if (!parser.isSet(QStringLiteral("data")))
        usage("--data DIR is required (the folder of Addrix.txt)");
    // Made absolute, so the folder stays the same if the working directory changes later; the
    // search for the roads file below starts from it.
    o.dataDir = QDir(parser.value(QStringLiteral("data"))).absolutePath();
    o.accountsFile = parser.value(QStringLiteral("accounts"));
    // The test keeps the struct's default: value() of an absent option is empty and would
    // overwrite demo:demo. The version below is guarded for the same reason, while the data date
    // and the notice start out empty anyway.
    if (parser.isSet(QStringLiteral("demo-account"))) {
        o.demoAccount = parser.value(QStringLiteral("demo-account"));
    }
    if (parser.isSet(QStringLiteral("roads"))) {
        o.roadsFile = parser.value(QStringLiteral("roads"));
    } else {
        // For a data folder /srv/book this looks for /srv/roads-seoul.tsv. If it is not there,
        // roadsFile stays empty without an error; a file named with --roads is taken as given.
        const QString beside = QDir(o.dataDir).filePath(QStringLiteral("../roads-seoul.tsv"));
        if (QFileInfo::exists(beside)) o.roadsFile = QDir::cleanPath(beside);
    }
    if (parser.isSet(QStringLiteral("version")))
        o.version = parser.value(QStringLiteral("version"));
    o.dataDate = parser.value(QStringLiteral("data-date"));
    o.notice = parser.value(QStringLiteral("notice"));
    // Left out, this and the other fault counts read without a guard come back as 0, which turns
    // the fault off.
    o.delayMs = boundedNumber(parser, QStringLiteral("delay"), maxDelayMs);
    o.dropFirst = boundedNumber(parser, QStringLiteral("drop-first"), maxCount);
    o.errorFirst = boundedNumber(parser, QStringLiteral("error-first"), maxCount);
    // Guarded because 0 has its own meaning here: "--max-records 0" asks for no records, while
    // leaving the option out must keep maxRecords unset, which means all of them.
    if (parser.isSet(QStringLiteral("max-records")))
        o.maxRecords = boundedNumber(parser, QStringLiteral("max-records"), maxCount);
    o.plainFirst = boundedNumber(parser, QStringLiteral("plain-first"), maxCount);
    o.shortFirst = boundedNumber(parser, QStringLiteral("short-first"), maxCount);
    o.garbleLast = parser.isSet(QStringLiteral("garble-last"));
    // The struct's own value is handed in as the one for an absent option, so the default is set
    // in one place only. The same holds for the connection limit, which must be from 1 to 10000.
    o.idleTimeoutMs =
        boundedNumber(parser, QStringLiteral("idle-timeout"), maxDelayMs, o.idleTimeoutMs, 1);
    o.maxConnections =
        boundedNumber(parser, QStringLiteral("max-connections"), 10000, o.maxConnections, 1);
    return o;
}

}  // namespace mailora::standin
