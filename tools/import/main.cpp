#include <atomic>
#include <csignal>
#include <iostream>

#include "app/environment.h"
#include "tools/import/importOptions.h"
#include "tools/import/importTool.h"

namespace {

std::atomic<bool> cancelRequested{false};

void onSignal(int) {
    cancelRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    const mailora::ImportCommandLine options = mailora::parseImportOptions(argc, argv);
    if (options.help) {
        std::cout << mailora::importUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "mailora-import " << MAILORA_VERSION << "\n";
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "mailora-import: " << options.error << "\n" << mailora::importUsage();
        return 2;
    }
    // Ctrl+C and SIGTERM cancel the import: the store stays as it was and the temporary copy goes.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const auto environment = mailora::Environment::ofProcess();
    const std::string folder =
        environment.dataFolder(QString::fromStdString(options.dataFolder)).folder.toStdString();
    return mailora::runImport(folder, options.files, std::cout, std::cerr, &cancelRequested);
}
