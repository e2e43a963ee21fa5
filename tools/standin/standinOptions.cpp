#include "tools/standin/standinOptions.h"

#include <QDir>
#include <QFileInfo>

namespace mailora::standin {
namespace {

constexpr double maxCount = 1000000;
constexpr double maxDelayMs = 600000;

// A count of requests for a fault, from 0.
cli::Option faultCount(std::string_view name, std::string_view help) {
    return {.name = name,
            .argument = "K",
            .help = help,
            .bounds = cli::NumberBounds{.low = 0, .high = maxCount}};
}

QString text(const cli::Arguments& arguments, std::string_view name) {
    return QString::fromStdString(arguments.text(name));
}

}  // namespace

const cli::ToolDescription& standinDescription() {
    using namespace cli;
    static const ToolDescription tool{
        .program = "mailora-standin",
        .description =
            "A stand-in for the Mailora online service on 127.0.0.1, for tests and "
            "the demo. Its first line on standard output, once it accepts requests, "
            "is \"listening on http://127.0.0.1:PORT\"; it serves until it is ended.",
        .options =
            {
                {.name = "port",
                 .argument = "N",
                 .help = "port to listen on; 0 (the default) picks a free one",
                 .bounds = NumberBounds{.low = 0, .high = 65535}},
                dataOption("the folder of Addrix.txt and Addrix.ini (required): served for "
                           "downloads and used for lot requests"),
                {.name = "accounts",
                 .argument = "FILE",
                 .help = "accounts file, one id<TAB>password a line",
                 .completes = Completes::files},
                {.name = "demo-account",
                 .argument = "ID:PASSWORD",
                 .help = "the one account when no accounts file is given (default demo:demo)"},
                {.name = "roads",
                 .argument = "FILE",
                 .help = "road-name ranges (default: DIR/../roads-seoul.tsv when present)",
                 .completes = Completes::files},
                {.name = "version",
                 .argument = "TEXT",
                 .help = "the program version the service reports (default v8.1); a bare "
                         "--version shows the stand-in's own version and stops",
                 .takes = Takes::valueIfGiven},
                {.name = "data-date",
                 .argument = "TEXT",
                 .help = "data date to report (default: the book's header date)"},
                {.name = "notice",
                 .argument = "TEXT",
                 .help = "notice to report; \"/\" breaks a line"},
                {.name = "delay",
                 .argument = "MS",
                 .help = "answer every request after MS milliseconds",
                 .bounds = NumberBounds{.low = 0, .high = maxDelayMs}},
                faultCount("drop-first", "close the connection of the first K requests unanswered"),
                faultCount("error-first", "answer the next K requests with HTTP 500"),
                faultCount("max-records", "answer at most K records of each address batch"),
                faultCount("plain-first",
                           "answer the first K form posts with pages without separators"),
                {.name = "garble-last",
                 .help = "answer the last record of each address batch with a postcode that is "
                         "not one"},
                faultCount("short-first", "send only half of the first K downloads, then close"),
                {.name = "idle-timeout",
                 .argument = "MS",
                 .help = "close a connection whose request stops coming for MS milliseconds "
                         "(default 10000)",
                 .bounds = NumberBounds{.low = 1, .high = maxDelayMs}},
                {.name = "max-connections",
                 .argument = "N",
                 .help = "refuse connections beyond N open ones (default 16)",
                 .bounds = NumberBounds{.low = 1, .high = 10000}},
            },
        .exitStatuses =
            {
                {0, "ended by a signal after serving, or --help or --version"},
                {2,
                 "a usage error, or the book, the road file or the accounts file cannot be "
                 "read, or the port cannot be listened on"},
            },
    };
    return tool;
}

StandinOptions standinOptions(const cli::Arguments& arguments) {
    StandinOptions o;
    o.port = static_cast<quint16>(arguments.whole("port", 0));
    if (!arguments.has("data"))
        cli::usageError("--data DIR is required (the folder of Addrix.txt)");
    o.dataDir = QDir(text(arguments, "data")).absolutePath();
    o.accountsFile = text(arguments, "accounts");
    if (arguments.has("demo-account")) o.demoAccount = text(arguments, "demo-account");
    if (arguments.has("roads")) {
        o.roadsFile = text(arguments, "roads");
    } else {
        const QString beside = QDir(o.dataDir).filePath(QStringLiteral("../roads-seoul.tsv"));
        if (QFileInfo::exists(beside)) o.roadsFile = QDir::cleanPath(beside);
    }
    if (arguments.has("version")) o.version = text(arguments, "version");
    o.dataDate = text(arguments, "data-date");
    o.notice = text(arguments, "notice");
    o.delayMs = arguments.whole("delay", 0);
    o.dropFirst = arguments.whole("drop-first", 0);
    o.errorFirst = arguments.whole("error-first", 0);
    if (arguments.has("max-records")) o.maxRecords = arguments.whole("max-records", 0);
    o.plainFirst = arguments.whole("plain-first", 0);
    o.shortFirst = arguments.whole("short-first", 0);
    o.garbleLast = arguments.has("garble-last");
    o.idleTimeoutMs = arguments.whole("idle-timeout", o.idleTimeoutMs);
    o.maxConnections = arguments.whole("max-connections", o.maxConnections);
    return o;
}

}  // namespace mailora::standin
