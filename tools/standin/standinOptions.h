#pragma once
// The command line of mailora-standin.

#include <QString>
#include <optional>

#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora::standin {

struct StandinOptions {
    quint16 port = 0;  // 0: any free port
    QString dataDir;   // Addrix.txt and Addrix.ini: served and used for lot requests
    QString accountsFile;
    QString demoAccount = QStringLiteral("demo:demo");  // used when no accounts file is given
    QString roadsFile;  // default: roads-seoul.tsv in the data folder's parent, when present
    QString version = QStringLiteral("v8.1");
    QString dataDate;  // default: the date in the book's header
    QString notice;

    // What a client may hold: an incomplete request idle this long is answered 408 and closed;
    // connections beyond the cap are answered 503.
    int idleTimeoutMs = 10000;
    int maxConnections = 16;

    // Faults for tests, each bounded.
    int delayMs = 0;  // every answer waits this long
    // The first K requests: connection closed without an answer. Qt's HTTP client resends a
    // request once after such a close, so one failed post of the program takes two.
    int dropFirst = 0;
    int errorFirst = 0;               // the next K requests: HTTP 500
    std::optional<int> maxRecords{};  // an address reply answers at most K records; unset: all
    int plainFirst = 0;               // the first K form replies carry no separators
    int shortFirst = 0;               // the first K downloads stop halfway and close the connection
    bool garbleLast = false;          // a batch's last record gets a postcode that is not one
};

const cli::ToolDescription& standinDescription();

// The options from the parsed command line; throws Failure(usageError) when --data is missing.
StandinOptions standinOptions(const cli::Arguments& arguments);

}  // namespace mailora::standin
