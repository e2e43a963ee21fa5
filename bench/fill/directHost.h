#pragma once
// A host that passes every call on, either dropping bulk work, so that each read and write reaches
// the spreadsheet on its own (the cell-by-cell run the bulk work is measured against), or timing
// the flushes of the bulk work.

#include <chrono>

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

    // Time spent in flushes and in ending bulk work, and how many there were.
    double flushSeconds = 0;
    int flushes = 0;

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
