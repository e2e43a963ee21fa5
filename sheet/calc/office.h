#pragma once
// A LibreOffice process started on a profile of its own, accepting UNO on a private pipe, and the
// connection to it: what the host drives, and what tests use to look into workbooks.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "sheet/calc/officeProcess.h"
#include "sheet/calc/unoConnection.h"

namespace mailora::calc {

class Office {
  public:
    // Starts program (empty: the LibreOffice built against), headless or with its own window, on
    // the profile at profileUrl, and connects within startLimit. Throws Failure(hostNotInstalled)
    // when it cannot be started; what was started is stopped again.
    // With a temporaryFolder, the office keeps its temporary files there (TMPDIR), where the
    // caller can remove what an office that crashed leaves. With a messagesLocale (such as
    // "ko_KR.UTF-8") the office's menus and dialogs speak that language (LC_MESSAGES), whatever
    // the session's.
    Office(const std::filesystem::path& program, bool headless, std::string profileUrl,
           std::chrono::milliseconds startLimit, const std::filesystem::path& temporaryFolder = {},
           const std::string& messagesLocale = {});
    // Unless ended or left: closes the connection, stops the office and removes its pipes.
    ~Office();
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;

    OfficeProcess& process() { return *process_; }
    UnoConnection& connection() { return *connection_; }
    const std::string& pipe() const { return pipe_; }

    // Asks the office to end; a failure means it is gone already.
    void terminate();
    // Closes the connection, waits up to limit for the office to end, stops it if it did not, and
    // removes the pipes it may leave.
    void end(std::chrono::milliseconds limit);
    // Closes the connection and leaves the office running: it is the user's from now on.
    void leave();

  private:
    std::string pipe_;
    std::string profileUrl_;
    std::unique_ptr<OfficeProcess> process_;
    std::unique_ptr<UnoConnection> connection_;
    bool done_ = false;
};

}  // namespace mailora::calc
