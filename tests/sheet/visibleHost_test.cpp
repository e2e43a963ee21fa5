#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"
#include "tests/sheet/calcOffice.h"

extern char** environ;

namespace mailora::testing {
namespace {

// An X server of the test's own on a display it picks itself; DISPLAY names it while it runs.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        // Without -noreset the server resets when its last client leaves, as the office's own
        // restart on a new profile makes it do, and may refuse the next client meanwhile.
        const char* args[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes the number and its newline separately, and ends itself when the second
        // write finds the pipe closed: read up to the newline.
        std::string number;
        char c = 0;
        while (pid_ > 1 && number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        if (c == '\n' && !number.empty()) {
            display_ = ":" + number;
            if (const char* old = getenv("DISPLAY")) oldDisplay_ = old;
            setenv("DISPLAY", display_.c_str(), 1);
        }
        close(fds[0]);
    }
    ~XServer() {
        if (oldDisplay_)
            setenv("DISPLAY", oldDisplay_->c_str(), 1);
        else
            unsetenv("DISPLAY");
        // Our unreaped child: its id cannot belong to another process yet.
        if (pid_ > 1) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return !display_.empty(); }

  private:
    pid_t pid_ = 0;
    std::string display_;
    std::optional<std::string> oldDisplay_;
};

TEST(VisibleHost, ShowsTheWorkbookInLibreOfficesWindow) {
    XServer x;
    ASSERT_TRUE(x.running()) << "Xvfb (Debian package xvfb) is needed for the window test";
    auto options = testOptions();
    options.headless = false;
    calc::CalcHost host(options);
    const int office = host.officeProcessId();

    // Before a workbook window exists, the host reports the screen's work area.
    EXPECT_NEAR(host.width(), 1280, 2);
    const auto path = templateCopy();
    host.openWorkbook(path);
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    EXPECT_FALSE(host.visible());
    host.setVisible(true);
    EXPECT_TRUE(host.visible());
    EXPECT_GT(host.width(), 100);
    EXPECT_GE(host.left(), 0);
    EXPECT_GE(host.top(), 0);

    host.activate();
    host.setValue({'C', 2}, u"010-1234");
    host.select({'D', 2});
    host.replaceInColumn('C', u"-", u"");
    host.select({'C', 2});
    EXPECT_EQ(host.selectionRow(), 2);
    EXPECT_EQ(host.value({'C', 2}), u"0101234");
    // The cursor the window shows is the row selected last; the focus goes back to the window.
    host.select({'D', 7});
    EXPECT_EQ(host.activeCellRow(), 7);
    host.focusWindow();
    host.setComment({'C', 2}, u"직접 선택");
    EXPECT_EQ(host.comment({'C', 2}), u"직접 선택");

    // Bulk work holds the window from redrawing and lets it go on every way out.
    EXPECT_FALSE(host.viewsHeld());
    {
        BulkScope bulk(host);
        EXPECT_TRUE(host.viewsHeld());
        host.setValue({'C', 3}, u"03172");
        host.flush();  // the rows drawn once, then held again
        EXPECT_TRUE(host.viewsHeld());
    }
    EXPECT_FALSE(host.viewsHeld());
    EXPECT_EQ(host.value({'C', 3}), u"03172");
    try {
        BulkScope bulk(host);
        host.setValue({'C', 4}, u"04524");
        throw std::runtime_error("a failing run");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(host.viewsHeld());
    EXPECT_EQ(host.value({'C', 4}), u"04524");
    host.saveWorkbook();
    host.quit();
    EXPECT_FALSE(officeRunning(office));
}

}  // namespace
}  // namespace mailora::testing
