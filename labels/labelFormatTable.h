#pragma once
// The ten label format slots shared by the print engine, the print dialog and the layout editor.
// A slot is in use when its record holds a ","; slots in use run from slot 0 without a gap.
// Beside them, the product slot holds the format of the label sheet product chosen last; it is
// never stored and never listed among the slots.

#include <QString>
#include <QStringList>
#include <array>

namespace mailora::labels {

inline constexpr int formatSlotCount = 10;
inline constexpr int productSlot = formatSlotCount;

class LabelFormatTable {
  public:
    // Throws Failure(failure::limitExceeded) for a slot outside 0..9.
    const QString& record(int slot) const;
    void setRecord(int slot, const QString& record);
    // The record of a slot 0..9 or of the product slot.
    const QString& formatRecord(int slot) const;
    const QString& productRecord() const { return product_; }
    void setProductRecord(const QString& record) { product_ = record; }
    bool inUse(int slot) const;
    // Names (text before the first ",") of the slots 0..9 in use, in slot order.
    QStringList namesInUse() const;
    // The first of the slots 0..9 whose record contains the text, or -1.
    int findSlot(const QString& text) const;

  private:
    std::array<QString, formatSlotCount> records_;
    QString product_;
};

}  // namespace mailora::labels
