#pragma once
// The LibreOffice process a host starts for itself. The launcher is our child; the office process
// it runs is found through /proc. Only a process verified to be one of these two is ever
// signalled, never a process id of 1 or less.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mailora::calc {

class OfficeProcess {
  public:
    // Starts program with arguments, its output discarded. marker is a text of the office's
    // command line that no other process has (its private pipe name); it identifies the office
    // process among the launcher's descendants. settings ("NAME=value") replace those of the
    // program's environment; the account's password (MAILORA_PASSWORD) is never passed on. The
    // program runs in workingDirectory (empty: the caller's), where what it writes under no folder
    // of its own goes. endsWithUs: the office is killed when this process ends in any way, even by
    // SIGKILL (a guard process watches a pipe only this process writes). Throws
    // Failure(hostNotInstalled) when the program cannot be run.
    OfficeProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string marker, const std::vector<std::string>& settings = {},
                  const std::filesystem::path& workingDirectory = {}, bool endsWithUs = false);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Whether the launcher is still running.
    bool launcherRunning();
    // Looks for the office process among the launcher's descendants; true once found.
    bool findOffice();
    // The office process id, 0 while it is not known.
    pid_t officeId() const { return office_.pid; }
    // Whether the office process found is still that process and still running.
    bool officeRunning() const;
    // Ends the office process at once (SIGKILL). Safe to call from another thread.
    void killOffice();
    // Waits until both processes have ended; false when time ran out.
    bool waitForEnd(std::chrono::milliseconds limit);
    // Ends both processes: SIGTERM, then SIGKILL after grace; waits for them.
    void stop(std::chrono::milliseconds grace);
    // Leaves the office running when this object goes; it is the user's from now on.
    void detach() {
        detached_ = true;
        disarmGuard();
    }

  private:
    struct Identity {
        pid_t pid = 0;
        unsigned long long startTime = 0;
    };
    bool verified(const Identity& process) const;
    void signalAll(int signal);
    void disarmGuard();

    std::string marker_;
    pid_t launcher_ = 0;
    bool launcherReaped_ = false;
    bool detached_ = false;
    pid_t guard_ = 0;
    int guardPipe_ = -1;
    Identity office_;
    mutable std::mutex mutex_;
};

}  // namespace mailora::calc
