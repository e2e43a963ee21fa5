#pragma once
// A host that passes every call on, either dropping bulk work, so that each read and write reaches
// the spreadsheet on its own (the cell-by-cell run the bulk work is measured against), or timing
// the flushes of the bulk work. Notes written a column at a time are timed either way.

#include <chrono>
#include <map>

#include "sheet/forwardingHost.h"

namespace mailora {

class DirectHost : public ForwardingHost {
  public:
    // With bulk false every bulk call is dropped; with bulk true they pass on, timed.
    explicit DirectHost(SheetHost& host, bool bulk = false) : ForwardingHost(host), bulk_(bulk) {}

    // Without bulk work a row is read cell by cell too.
    std::vector<Text> rowValues(int row, ColumnCode last) override {
        return bulk_ ? host_.rowValues(row, last) : SheetHost::rowValues(row, last);
    }
    void beginBulk() override {
        if (bulk_) host_.beginBulk();
    }
    void endBulk() override {
        if (bulk_) timed([&] { host_.endBulk(); });
    }
    void flush() override {
        if (bulk_) timed([&] { host_.flush(); });
    }
    void setComments(ColumnCode column, const std::map<int, Text>& notes) override {
        // The writes held back reach the sheet first, as a flush, so the notes are timed alone.
        flush();
        const auto start = std::chrono::steady_clock::now();
        host_.setComments(column, notes);
        noteSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        noteCount += static_cast<int>(notes.size());
    }

    // Time spent in flushes and in ending bulk work, and how many there were.
    double flushSeconds = 0;
    int flushes = 0;
    // Time spent writing a column's notes in one go, and how many notes.
    double noteSeconds = 0;
    int noteCount = 0;

  private:
    template <class F>
    void timed(F f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        flushSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++flushes;
    }

    bool bulk_;
};

}  // namespace mailora
