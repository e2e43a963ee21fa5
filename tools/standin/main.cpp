// mailora-standin: the stand-in online service on 127.0.0.1.
#include <QCoreApplication>
#include <cstdio>

#include "base/failure.h"
#include "tools/standin/standinRun.h"

// Passes on the status of runStandin; a Failure that escapes it becomes one line on the error
// stream and status 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return mailora::standin::runStandin(app);
    } catch (const mailora::Failure& f) {
        std::fprintf(stderr, "mailora-standin: %s\n", f.what());
        return 2;
    }
}
