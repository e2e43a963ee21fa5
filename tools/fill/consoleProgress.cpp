/*
 * Redraws one terminal line while a run goes on and wipes it in finish, which has to be called
 * before other text is written.
 */
#include "tools/fill/consoleProgress.h"

#include "base/encoding.h"
#include "batch/runTexts.h"

namespace mailora {

ConsoleProgress::ConsoleProgress(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

void ConsoleProgress::progressed(const RunProgressState& state) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first call and the last row are drawn even within 100 ms, so the final count is not
    // skipped.
    if (shown_ && now - last_ < std::chrono::milliseconds(100) && state.row != state.lastEndRow)
        return;
    last_ = now;
    shown_ = true;
    const long elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
    // Row 1 is not counted: a last row of 24 gives 23 rows, and 0 or 1 gives 0.
    const int rows = state.lastEndRow > 1 ? state.lastEndRow - 1 : 0;
    out_ << "\r\033[Krows " << (state.row > 1 ? state.row - 1 : 0) << "/" << rows << "  pass "
         << state.pass << "  batches " << state.batchesSent << "  "
         << utf16ToUtf8(elapsedText(elapsed)) << std::flush;
}

void ConsoleProgress::finish() {
    if (!shown_) return;
    out_ << "\r\033[K" << std::flush;
    shown_ = false;
}

}  // namespace mailora
