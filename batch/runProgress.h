#pragma once
// Where a batch run reports how far it has got, so that a window or a console line can show it,
// and where the user may stop it.

namespace mailora {

struct RunProgressState {
    int row = 0;         // the last row handled
    int lastEndRow = 0;  // the last data row of the sheet
    int pass = 1;        // 1 first pass, 2 second pass
    int batchesSent = 0;
};

// How the user asked the run to stop. Either way the run ends at the row it reached: the batch
// being collected is not sent and the rows after it stay as they were.
enum class RunStop {
    none,
    cancel,  // the run ends with its summary, which says where it stopped
    quit,    // the program closes: nothing more is written, selected or shown
};

class RunProgress {
  public:
    virtual ~RunProgress() = default;
    virtual void progressed(const RunProgressState& state) = 0;
    // Asked after every row, once its progress is reported.
    virtual RunStop stopRequested() const { return RunStop::none; }
};

}  // namespace mailora
