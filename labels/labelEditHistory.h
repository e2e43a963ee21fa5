#pragma once
// The layout editor's undo steps: the states its edits left behind, each the format shown with
// its record and the page options the record takes from the engine, the last edit undone first.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace mailora::labels {

struct LabelEditState {
    int slot = 0;  // a slot 0..9 or the product slot
    QString record;
    QString honorific;
    qint16 zipcodeDash = 0;
    float zipcodeSpace = 0;
    float nameSpace = 0;

    bool operator==(const LabelEditState&) const = default;
};

class LabelEditHistory {
  public:
    // The most steps kept; the oldest go first.
    static constexpr std::size_t depth = 100;

    // Keeps the state before an edit as a step, when the edit changed anything.
    void edited(const LabelEditState& before, const LabelEditState& after);
    bool canUndo() const { return !steps_.empty(); }
    // The state before the last edit still kept; the step is gone afterwards. Call only when
    // canUndo().
    LabelEditState undo();
    // Edits since the editor opened that have not been undone.
    bool changed() const { return canUndo() || dropped_; }

  private:
    std::vector<LabelEditState> steps_;
    bool dropped_ = false;  // a step went past the depth: the first state cannot come back
};

}  // namespace mailora::labels
