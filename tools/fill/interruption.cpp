#include "tools/fill/interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mailora {

namespace {

volatile sig_atomic_t receivedSignal = 0;
std::atomic<int> officePid = 0;
std::atomic<unsigned long long> officeStart = 0;
struct sigaction previousInt {
}, previousTerm{}, previousHup{};

// The name and start time of a process from /proc/PID/stat, read with calls a signal handler may
// make. False when there is no such process.
bool readStat(int pid, char (&name)[32], unsigned long long& start) {
    char path[64] = "/proc/";
    char digits[16];
    int n = 0;
    for (int p = pid; p > 0 && n < 15; p /= 10) digits[n++] = static_cast<char>('0' + p % 10);
    size_t at = std::strlen(path);
    while (n > 0) path[at++] = digits[--n];
    std::memcpy(path + at, "/stat", 6);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (length <= 0) return false;
    buffer[length] = '\0';
    // The name is in parentheses and may hold blanks; the start time is field 22.
    char* open = std::strchr(buffer, '(');
    char* close = std::strrchr(buffer, ')');
    if (!open || !close || close < open) return false;
    const size_t nameLength = std::min<size_t>(static_cast<size_t>(close - open - 1), 31);
    std::memcpy(name, open + 1, nameLength);
    name[nameLength] = '\0';
    int field = 2;
    const char* p = close + 1;
    while (*p && field < 22) {
        if (*p == ' ') ++field;
        ++p;
    }
    if (field != 22) return false;
    start = 0;
    for (; *p >= '0' && *p <= '9'; ++p) start = start * 10 + static_cast<unsigned>(*p - '0');
    return true;
}

void endOffice() {
    const int pid = officePid.load();
    if (pid <= 1) return;
    char name[32];
    unsigned long long start = 0;
    if (readStat(pid, name, start) && start == officeStart.load() &&
        std::strcmp(name, "soffice.bin") == 0)
        ::kill(pid, SIGKILL);
}

extern "C" void onSignal(int signal) {
    if (receivedSignal != 0) {
        // A second signal: the user does not want to wait for the cleanup.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    receivedSignal = signal;
    endOffice();
}

}  // namespace

InterruptWatch::InterruptWatch() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
    // A closed terminal ends the run as SIGTERM does, not with the office left running.
    sigaction(SIGHUP, &action, &previousHup);
}

InterruptWatch::~InterruptWatch() {
    officePid = 0;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
}

void InterruptWatch::watchOffice(int pid) {
    char name[32];
    unsigned long long start = 0;
    officePid = 0;
    if (pid <= 1 || !readStat(pid, name, start)) return;
    officeStart = start;
    officePid = pid;
    // A signal that came while the office was starting ends it now.
    if (receivedSignal != 0) endOffice();
}

int InterruptWatch::received() {
    return receivedSignal;
}

}  // namespace mailora
