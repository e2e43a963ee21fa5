// mailora-import: Korea Post's postcode files into the store of today's 5-digit codes.
#include <atomic>
#include <csignal>
#include <iostream>

#include "app/environment.h"
#include "tools/common/toolMain.h"
#include "tools/import/importTool.h"

namespace {

std::atomic<bool> cancelRequested{false};

void onSignal(int) {
    cancelRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    // Ctrl+C and SIGTERM cancel the import: the store stays as it was and the temporary copy goes.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const auto dataFolderOf = [](const std::string& given) {
        const auto environment = mailora::Environment::ofProcess();
        return environment.dataFolder(QString::fromStdString(given)).folder.toStdString();
    };
    return mailora::runImportTool(mailora::cli::argumentsOf(argc, argv), std::cout, std::cerr,
                                  dataFolderOf, &cancelRequested);
}
