#pragma once
// The label print engine: its caller fills up to 24 label slots and the page options, then
// ExcutePrint prints one page by the active label format and ends the print job. Every object
// reads and writes one shared LabelEngineState.

#include <QString>
#include <QtGlobal>

#include "labels/labelEngineState.h"
#include "labels/printSurface.h"

namespace mailora::labels {

class qcPrinter {
  public:
    // Uses the process's state; creating an engine initialises the label format table once.
    explicit qcPrinter(PrintSurface& surface);
    qcPrinter(LabelEngineState& state, PrintSurface& surface);

    // Slots are 1..24 for the label texts and 0..9 for formats; others throw
    // Failure(failure::limitExceeded).
    void TopMargin(const QString& text);
    void LeftMargin(const QString& text);
    void Addr1(int slot, const QString& text);
    void Addr2(int slot, const QString& text);
    void Name(int slot, const QString& text);
    void Honor(int slot, const QString& text);
    void Hoching(const QString& text);
    void Zipcode(int slot, const QString& text);
    void ZipcodeDash(qint16 value);
    void ZipcodeSpace(float value);
    void NameSpace(qint16 value);
    void Memo(int slot, const QString& text);
    void PageCount(const QString& text);
    qint16 ActiveLabelFormat() const;
    QString LabelFormat(int slot) const;
    void Paper(const QString& text);
    void PaperType(const QString& text);
    // Failures of the surface, and an active record that cannot be read, reach the caller.
    void ExcutePrint();

    LabelEngineState& state() { return state_; }

  private:
    void setCell(int slot, int field, const QString& text);
    void printPageHeader();

    LabelEngineState& state_;
    PrintSurface& surface_;
};

}  // namespace mailora::labels
