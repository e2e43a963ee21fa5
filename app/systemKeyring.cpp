/*
 * Runs each keyring request as a QtKeychain job and turns its later finish into a plain return
 * value. Reading, writing and removing first consult one availability probe, whose answer is
 * remembered for the object's life, and then wait for their own job in a local event loop. That
 * loop dispatches events, so other slots and timers of the thread can run while a call waits.
 */
#include "app/systemKeyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace mailora {
namespace {

// Runs a job made with new to its end and hands it to use; false when it gave no answer in
// time. A job still running then deletes itself once it ends.
template <class Job, class Use>
bool run(Job* job, std::chrono::milliseconds limit, Use use) {
    // The job must outlive its finished signal, because use reads the error and data after the
    // loop has ended.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    job->start();
    // A job that finishes inside start has already called quit, which a loop not yet running
    // ignores; without this test the call would sit until the timer fires.
    if (!done) loop.exec();
    if (!done) {
        // The handler refers to locals of this call, so it is cut off before the job is left to
        // outlive them.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        return false;
    }
    use(*job);
    delete job;
    return true;
}

}  // namespace

SystemKeyring::SystemKeyring(QString service, std::chrono::milliseconds limit)
    : service_(std::move(service)), limit_(limit) {}

bool SystemKeyring::available() {
    // A timeout or error is remembered as false too, so later calls return at once instead of
    // waiting out the limit again.
    if (!available_) {
        auto* job = new QKeychain::ReadPasswordJob(service_);
        job->setKey(QStringLiteral("availability probe"));
        bool answers = false;
        run(job, limit_, [&](QKeychain::ReadPasswordJob& j) {
            // A missing entry still proves that the keyring answered.
            answers = j.error() == QKeychain::NoError || j.error() == QKeychain::EntryNotFound;
        });
        available_ = answers;
    }
    return *available_;
}

std::optional<QString> SystemKeyring::read(const QString& name) {
    if (!available()) return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(name);
    std::optional<QString> password;
    // A missing entry, an error and a timeout all leave nullopt.
    run(job, limit_, [&](QKeychain::ReadPasswordJob& j) {
        if (j.error() == QKeychain::NoError) password = j.textData();
    });
    return password;
}

bool SystemKeyring::write(const QString& name, const QString& password) {
    if (!available()) return false;
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setKey(name);
    job->setTextData(password);
    bool written = false;
    // After a timeout this is false, though the job goes on and may still store the password.
    run(job, limit_,
        [&](QKeychain::WritePasswordJob& j) { written = j.error() == QKeychain::NoError; });
    return written;
}

void SystemKeyring::remove(const QString& name) {
    if (!available()) return;
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(name);
    run(job, limit_, [](QKeychain::DeletePasswordJob&) {});
}

}  // namespace mailora
