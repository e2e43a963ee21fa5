#pragma once
// The ten label format slots shared by the print engine, the print dialog and the layout editor.
// A slot is in use when its record holds a ","; slots in use run from slot 0 without a gap.

#include <QString>
#include <QStringList>
#include <array>

namespace mailora::labels {

inline constexpr int formatSlotCount = 10;

class LabelFormatTable {
  public:
    // Throws Failure(failure::limitExceeded) for a slot outside 0..9.
    const QString& record(int slot) const;
    void setRecord(int slot, const QString& record);
    bool inUse(int slot) const;
    // Names (text before the first ",") of the slots in use, in slot order.
    QStringList namesInUse() const;
    // The first slot whose record contains the text, or -1.
    int findSlot(const QString& text) const;

  private:
    std::array<QString, formatSlotCount> records_;
};

}  // namespace mailora::labels
