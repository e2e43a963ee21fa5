#pragma once
// Starts the stand-in service from the command line and serves until the process is ended.

#include <QCoreApplication>

#include "tools/standin/standinOptions.h"

namespace mailora::standin {

// Prints "listening on http://127.0.0.1:PORT" as the first line of standard output once the
// service accepts requests. Throws Failure for unreadable data.
int runStandin(QCoreApplication& app, const StandinOptions& options);

}  // namespace mailora::standin
