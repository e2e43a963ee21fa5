/*
 * Starts the LibreOffice launcher, finds the soffice.bin process beneath it through /proc and ends
 * both. The constructor spawns the launcher and, when asked, forks a guard that kills the
 * launcher's process group should this process die. findOffice has to succeed before
 * officeRunning, killOffice and signalAll can reach the office, because they act on the pid and
 * start time it stored. The mutex covers that identity and the reaping of the launcher. stop and
 * the destructor rely on waitForEnd, which polls both processes.
 */
#include "sheet/calc/officeProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "base/failure.h"

extern char** environ;

namespace mailora::calc {

namespace {

struct ProcStat {
    std::string name;
    char state = '?';
    pid_t parent = 0;
    unsigned long long startTime = 0;
};

std::optional<ProcStat> readStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    // The name is in parentheses and may itself hold blanks or parentheses.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    ProcStat stat;
    stat.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    // Field n of the line sits at index n - 3 here: the parent (4) at fields[1], the start time
    // (22) at fields[19], hence the least size of 20.
    std::vector<std::string> fields((std::istream_iterator<std::string>(rest)),
                                    std::istream_iterator<std::string>());
    // Fields after the name start at field 3 (state); field 4 is the parent, 22 the start time.
    if (fields.size() < 20) return std::nullopt;
    stat.state = fields[0].empty() ? '?' : fields[0][0];
    stat.parent = static_cast<pid_t>(std::stol(fields[1]));
    stat.startTime = std::stoull(fields[19]);
    return stat;
}

// The arguments come back separated by NUL bytes, so a marker is found only when it lies within
// one argument. Empty when the process has gone.
std::string commandLine(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<pid_t, std::vector<pid_t>> childrenByParent() {
    std::map<pid_t, std::vector<pid_t>> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (auto stat = readStat(pid)) children[stat->parent].push_back(pid);
    }
    return children;
}

// Variables of the program's environment the office is never given: the account's password.
constexpr std::string_view withheldVariables[] = {"MAILORA_PASSWORD="};

bool withheld(const std::string& entry) {
    return std::any_of(std::begin(withheldVariables), std::end(withheldVariables),
                       [&](std::string_view name) { return entry.starts_with(name); });
}

// A child of ours that waits on a pipe whose only writer is this process and, when the pipe
// closes without this process disarming it first (this process was killed), kills the office's
// process group. Runs only calls a forked child of a threaded process may make.
pid_t startGuard(pid_t group, int& writeEnd) {
    int fds[2];
    // Close-on-exec keeps programs started later from inheriting the write end; a copy held there
    // would put off the end of file the guard waits for.
    if (::pipe2(fds, O_CLOEXEC) != 0) return 0;
    const pid_t guard = ::fork();
    if (guard == 0) {
        // The guard stays in this process's group, so a Ctrl+C in the terminal reaches it too; it
        // has to outlive such signals to do its work.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGTERM, SIGPIPE})
            ::sigaction(signal, &ignore, nullptr);
        if (fds[0] != 3) {
            ::dup2(fds[0], 3);
        }
        // No other descriptor of ours is held open by the guard, this pipe's writer least.
        ::syscall(SYS_close_range, 4U, ~0U, 0U);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd : {0, 1, 2}) ::dup2(null, fd);
        char byte;
        // Nothing is written to the pipe, so the read blocks until end of file; an interrupted
        // read is repeated.
        while (::read(3, &byte, 1) < 0 && errno == EINTR) {
        }
        ::kill(-group, SIGKILL);
        ::_exit(0);
    }
    ::close(fds[0]);
    if (guard < 0) {
        ::close(fds[1]);
        return 0;
    }
    writeEnd = fds[1];
    return guard;
}

}  // namespace

OfficeProcess::OfficeProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments, std::string marker,
                             const std::vector<std::string>& settings,
                             const std::filesystem::path& workingDirectory, bool endsWithUs)
    : marker_(std::move(marker)) {
    if (access(program.c_str(), X_OK) != 0)
        throw Failure(failure::hostNotInstalled,
                      "LibreOffice is not installed: cannot run " + program.string());
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointers are taken once argv is complete; adding a string afterwards could move the
    // others and leave pointers dangling.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its '=': for TMPDIR=/tmp it is "TMPDIR=", and the inherited entry is
        // dropped if a setting begins with that, so the two never stand side by side.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (!withheld(entry) &&
            std::none_of(settings.begin(), settings.end(),
                         [&](const std::string& s) { return s.starts_with(name); }))
            environment.push_back(entry);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Found before the working directory changes.
    const std::filesystem::path executable = std::filesystem::absolute(program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    // An office that ends with us runs in a process group of its own (the launcher's), which
    // the guard ends as a whole: the office proper is the launcher's child.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (endsWithUs) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // 0 makes the launcher's pid the id of the new group, which is why startGuard can be given
        // launcher_.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    const int result = posix_spawn(&launcher_, executable.c_str(), &actions, &attributes,
                                   args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        throw Failure(
            failure::hostNotInstalled,
            "LibreOffice could not be started: " + program.string() + ": " + std::strerror(result));
    if (endsWithUs) guard_ = startGuard(launcher_, guardPipe_);
}

// The guard is killed and reaped before the pipe closes; closing first would look to it like our
// death, and it would kill the office. Resetting guard_ makes a second call do nothing.
void OfficeProcess::disarmGuard() {
    if (guard_ <= 1) return;
    ::kill(guard_, SIGKILL);
    ::waitpid(guard_, nullptr, 0);
    ::close(guardPipe_);
    guard_ = 0;
    guardPipe_ = -1;
}

// A limit of 0 checks once and reaps a launcher that has ended. The guard goes last, so it still
// covers the office while stop waits.
OfficeProcess::~OfficeProcess() {
    if (!detached_ && !waitForEnd(std::chrono::milliseconds(0))) stop(std::chrono::seconds(3));
    disarmGuard();
}

// Reaping frees the launcher's id, so it is recorded under the lock and signalAll leaves that id
// alone from then on.
bool OfficeProcess::launcherRunning() {
    std::lock_guard lock(mutex_);
    if (launcherReaped_) return false;
    if (waitpid(launcher_, nullptr, WNOHANG) == launcher_) {
        launcherReaped_ = true;
        return false;
    }
    return true;
}

// Searches breadth first down from the launcher. The office has to be found while its chain of
// parents is alive, as an orphan gets another parent and drops out of this tree. Once found it is
// remembered, so true does not mean that it still runs.
bool OfficeProcess::findOffice() {
    std::lock_guard lock(mutex_);
    if (office_.pid != 0) return true;
    const auto children = childrenByParent();
    std::deque<pid_t> queue{launcher_};
    while (!queue.empty()) {
        const pid_t pid = queue.front();
        queue.pop_front();
        auto stat = readStat(pid);
        // The launcher is given the same arguments and so may carry the marker too; the name tells
        // the office from it.
        if (pid > 1 && stat && stat->name == "soffice.bin" &&
            commandLine(pid).find(marker_) != std::string::npos) {
            office_ = Identity{pid, stat->startTime};
            return true;
        }
        if (auto it = children.find(pid); it != children.end())
            queue.insert(queue.end(), it->second.begin(), it->second.end());
    }
    return false;
}

// The start time guards against a pid that was reused. A zombie counts as ended, since its parent
// may not have reaped it yet. Call with mutex_ held.
bool OfficeProcess::verified(const Identity& process) const {
    if (process.pid <= 1) return false;
    auto stat = readStat(process.pid);
    return stat && stat->startTime == process.startTime && stat->name == "soffice.bin" &&
           stat->state != 'Z' && commandLine(process.pid).find(marker_) != std::string::npos;
}

bool OfficeProcess::officeRunning() const {
    std::lock_guard lock(mutex_);
    return verified(office_);
}

void OfficeProcess::killOffice() {
    std::lock_guard lock(mutex_);
    if (verified(office_)) ::kill(office_.pid, SIGKILL);
}

void OfficeProcess::signalAll(int signal) {
    std::lock_guard lock(mutex_);
    if (verified(office_)) ::kill(office_.pid, signal);
    // An unreaped child keeps its id, so the launcher id cannot name another process yet.
    if (!launcherReaped_ && launcher_ > 1) ::kill(launcher_, signal);
}

// The check comes before the deadline, so a limit of 0 still looks once. An office never found
// counts as not running, and then the launcher alone decides. The lock is not held while sleeping,
// which lets killOffice in from another thread.
bool OfficeProcess::waitForEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const bool launcher = launcherRunning();
        if (!launcher && !officeRunning()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Waits for about grace plus 5 seconds at most, so some 8 seconds for a grace of 3000 ms, and then
// returns even if a process is still there.
void OfficeProcess::stop(std::chrono::milliseconds grace) {
    signalAll(SIGTERM);
    if (waitForEnd(grace)) return;
    signalAll(SIGKILL);
    waitForEnd(std::chrono::seconds(5));
}

}  // namespace mailora::calc
