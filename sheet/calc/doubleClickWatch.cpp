/*
 * Registers a mouse handler with each watched spreadsheet view and keeps the latest double-clicked
 * cell for another thread to fetch. A click goes from the office's callback into one slot shared
 * by the handlers and the watcher; notify is then called, and take empties the slot. The mutex
 * guards only the slot and the notify. The list of watched views has no lock, so calls that read
 * or change it must not overlap.
 */
#include "sheet/calc/doubleClickWatch.h"

#include <com/sun/star/awt/MouseButton.hpp>
#include <com/sun/star/awt/XEnhancedMouseClickHandler.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XEnhancedMouseClickBroadcaster.hpp>
#include <cppuhelper/implbase1.hxx>
#include <mutex>
#include <utility>

#include "sheet/calc/palette.h"

namespace mailora::calc {

using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

constexpr int yellowIndex = 6;

}  // namespace

// Held through a shared_ptr by the watcher and its handlers, so a handler the office still
// references after the watcher is destroyed has a live mutex to lock.
struct DoubleClickWatch::Shared {
    std::mutex mutex;
    std::optional<ClickedCell> clicked;
    std::function<void()> notify;
};

namespace {

// One view's handler; it runs on the office's thread and touches nothing but the shared slot and
// the clicked cell it is handed.
class Handler : public cppu::WeakImplHelper1<css::awt::XEnhancedMouseClickHandler> {
  public:
    Handler(std::shared_ptr<DoubleClickWatch::Shared> shared,
            Reference<css::frame::XController> view)
        : shared_(std::move(shared)), view_(std::move(view)) {}

    // True lets the office handle the click as usual.
    sal_Bool SAL_CALL mousePressed(const css::awt::EnhancedMouseEvent& event) override {
        if (event.ClickCount != 2 || event.Buttons != css::awt::MouseButton::LEFT) return true;
        try {
            Reference<css::sheet::XCellAddressable> cell(event.Target, UNO_QUERY);
            if (!cell.is()) return true;
            const auto address = cell->getCellAddress();
            const bool keep = yellow(event.Target);
            // Told under the lock: once setNotify returns, the notify it replaced runs no more.
            std::lock_guard lock(shared_->mutex);
            // A cell not yet taken is overwritten. A double-click on B3 of the first sheet stores
            // sheet 0, column 1, row 2.
            shared_->clicked = ClickedCell{view_, address.Sheet, address.Column, address.Row};
            // The mutex is not recursive: a notify that called take or setNotify from here would
            // deadlock.
            if (shared_->notify) shared_->notify();
            return !keep;
        } catch (const css::uno::Exception&) {
            // A document going away: nothing to tell.
            return true;
        }
    }
    sal_Bool SAL_CALL mouseReleased(const css::awt::EnhancedMouseEvent&) override { return true; }
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

  private:
    static bool yellow(const Reference<css::uno::XInterface>& target) {
        Reference<css::beans::XPropertySet> properties(target, UNO_QUERY);
        if (!properties.is()) return false;
        // These defaults stand for no fill: a property that yields no value of the expected type
        // leaves them, and the cell does not count as yellow.
        bool transparent = true;
        sal_Int32 colour = -1;
        properties->getPropertyValue(rtl::OUString("IsCellBackgroundTransparent")) >>= transparent;
        properties->getPropertyValue(rtl::OUString("CellBackColor")) >>= colour;
        return !transparent && colour >= 0 &&
               nearestColorIndex(static_cast<std::uint32_t>(colour)) == yellowIndex;
    }

    std::shared_ptr<DoubleClickWatch::Shared> shared_;
    Reference<css::frame::XController> view_;
};

}  // namespace

struct DoubleClickWatch::Watched {
    Reference<css::frame::XController> view;
    Reference<css::awt::XEnhancedMouseClickHandler> handler;
};

DoubleClickWatch::DoubleClickWatch() : shared_(std::make_shared<Shared>()) {}

DoubleClickWatch::~DoubleClickWatch() {
    // Cleared first: this waits for a notify in progress, and a click arriving while the views are
    // being removed then calls nothing.
    setNotify({});
    unwatchAll();
}

void DoubleClickWatch::setNotify(std::function<void()> notify) {
    std::lock_guard lock(shared_->mutex);
    shared_->notify = std::move(notify);
}

std::optional<ClickedCell> DoubleClickWatch::take() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->clicked, std::nullopt);
}

bool DoubleClickWatch::watches(const Reference<css::frame::XController>& view) const {
    for (const auto& w : watched_)
        if (w.view == view) return true;
    return false;
}

void DoubleClickWatch::watch(const Reference<css::frame::XController>& view) {
    if (!view.is() || watches(view)) return;
    Reference<css::sheet::XEnhancedMouseClickBroadcaster> broadcaster(view, UNO_QUERY);
    if (!broadcaster.is()) return;
    Reference<css::awt::XEnhancedMouseClickHandler> handler(new Handler(shared_, view));
    broadcaster->addEnhancedMouseClickHandler(handler);
    // The handler is kept because removal needs the same object. The entry follows the
    // registration, so one that throws leaves nothing in the list.
    watched_.push_back({view, handler});
}

void DoubleClickWatch::unwatch(const Reference<css::frame::XController>& view) noexcept {
    for (auto it = watched_.begin(); it != watched_.end(); ++it) {
        if (it->view != view) continue;
        try {
            Reference<css::sheet::XEnhancedMouseClickBroadcaster> broadcaster(view, UNO_QUERY);
            if (broadcaster.is()) broadcaster->removeEnhancedMouseClickHandler(it->handler);
        } catch (...) {
            // The view has gone with its document.
        }
        // The entry goes even when the removal failed, which lets unwatchAll finish. From
        // unwatchAll, view refers to this very entry, so it must not be used after the erase.
        watched_.erase(it);
        return;
    }
}

void DoubleClickWatch::unwatchAll() noexcept {
    while (!watched_.empty()) unwatch(watched_.back().view);
}

}  // namespace mailora::calc
