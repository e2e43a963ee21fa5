#pragma once
// Holds a host's bulk work open for a scope (see SheetHost::beginBulk).

#include <exception>

#include "sheet/sheetHost.h"

namespace mailora {

class BulkScope {
  public:
    explicit BulkScope(SheetHost& host) : host_(host) { host_.beginBulk(); }
    ~BulkScope() noexcept(false) {
        // An unwinding failure must not be replaced by a second one from the flush.
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                host_.endBulk();
            } catch (...) {
            }
        } else {
            host_.endBulk();
        }
    }
    BulkScope(const BulkScope&) = delete;
    BulkScope& operator=(const BulkScope&) = delete;

  private:
    SheetHost& host_;
    int exceptions_ = std::uncaught_exceptions();
};

}  // namespace mailora
