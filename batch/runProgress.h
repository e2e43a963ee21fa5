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

class RunProgress {
  public:
    virtual ~RunProgress() = default;
    virtual void progressed(const RunProgressState& state) = 0;
    // Asked after every row: true ends the run there (the batch being collected is not sent).
    virtual bool cancelRequested() const { return false; }
};

}  // namespace mailora
