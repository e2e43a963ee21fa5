#include "sheet/calc/office.h"

#include <unistd.h>

#include <random>
#include <thread>
#include <vector>

#include "sheet/calc/officePipes.h"

namespace mailora::calc {

using std::chrono::milliseconds;

namespace {

std::string uniquePipeName() {
    std::random_device random;
    return "mailora-" + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000000u);
}

}  // namespace

Office::Office(const std::filesystem::path& program, bool headless, std::string profileUrl,
               milliseconds startLimit, const std::filesystem::path& temporaryFolder,
               const std::string& messagesLocale)
    : pipe_(uniquePipeName()), profileUrl_(std::move(profileUrl)) {
    std::vector<std::string> args;
    if (headless) args = {"--headless", "--invisible"};
    args.insert(args.end(),
                {"--nologo", "--norestore", "--nodefault", "-env:UserInstallation=" + profileUrl_,
                 "--accept=pipe,name=" + pipe_ + ";urp;"});
    std::vector<std::string> settings;
    if (!temporaryFolder.empty()) settings.push_back("TMPDIR=" + temporaryFolder.string());
    if (!messagesLocale.empty()) settings.push_back("LC_MESSAGES=" + messagesLocale);
    // The office runs in its temporary folder: files it writes where it is started (the module
    // list of its certificate store among them) go with the profile, never into the folder the
    // program was started in.
    process_ = std::make_unique<OfficeProcess>(
        program.empty() ? std::filesystem::path(LIBREOFFICE_PROGRAM_DIR) / "soffice" : program,
        args, "pipe,name=" + pipe_ + ";", settings, temporaryFolder, headless);
    try {
        connection_ = std::make_unique<UnoConnection>(pipe_, startLimit, [this] {
            return process_->launcherRunning() || process_->findOffice();
        });
    } catch (...) {
        process_->stop(milliseconds(3000));
        removeOfficePipes(pipe_, profileUrl_);
        throw;
    }
    // The office process is known a moment after it answers; it is what the host watches.
    for (int i = 0; i < 100 && !process_->findOffice(); ++i)
        std::this_thread::sleep_for(milliseconds(50));
}

Office::~Office() {
    if (done_) return;
    connection_->dispose();
    process_->stop(milliseconds(3000));
    removeOfficePipes(pipe_, profileUrl_);
}

void Office::terminate() {
    try {
        if (const auto& desktop = connection_->desktop(); desktop.is()) desktop->terminate();
    } catch (const css::uno::Exception&) {
    }
}

void Office::end(milliseconds limit) {
    connection_->dispose();
    if (!process_->waitForEnd(limit)) process_->stop(milliseconds(3000));
    removeOfficePipes(pipe_, profileUrl_);
    done_ = true;
}

void Office::leave() {
    connection_->dispose();
    // Without this, ~OfficeProcess would stop the office when this object goes.
    process_->detach();
    done_ = true;
}

}  // namespace mailora::calc
