/*
 * Reads a password from the process's controlling terminal, so redirected standard input is not
 * consumed, and restores the saved terminal settings once the line ends.
 */
#include "tools/fill/terminalPassword.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace mailora {

std::optional<std::string> askPassword(const std::string& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios saved{};
    if (::tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // With ECHO off, ECHONL still echoes the Enter key's newline, so later output starts on a
    // fresh line.
    quiet.c_lflag |= ECHONL;
    ::write(tty, prompt.data(), prompt.size());
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    std::string password;
    char c;
    while (::read(tty, &c, 1) == 1 && c != '\n') password += c;
    ::tcsetattr(tty, TCSAFLUSH, &saved);
    ::close(tty);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
}

}  // namespace mailora
