#pragma once
// Double-clicks on cells of the shown windows of workbooks. The office reports mouse clicks on a
// UNO bridge thread: there only the clicked cell is kept (behind a mutex) and the program's
// notify is called, which must hand the news to the program's own thread; that thread then takes
// the cell. A double-click on a cell filled with the palette's yellow is kept from the office,
// which would otherwise begin editing a cell the candidates window may write; others pass on.

#include <com/sun/star/frame/XController.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mailora::calc {

struct ClickedCell {
    css::uno::Reference<css::frame::XController> view;  // the view clicked in
    int sheet;                                          // the sheet's index in its workbook
    int column;                                         // from 0
    int row;                                            // from 0
};

class DoubleClickWatch {
  public:
    DoubleClickWatch();
    // Stops watching every view, ignoring failures.
    ~DoubleClickWatch();

    // Called on the office's thread after each double-click, with a lock held: it may only post.
    // Empty for none; once this returns, the notify replaced is not running any more.
    void setNotify(std::function<void()> notify);
    // The latest double-clicked cell, taken once.
    std::optional<ClickedCell> take();

    // Watches the view unless it is watched already; views of closed documents are let go.
    void watch(const css::uno::Reference<css::frame::XController>& view);
    bool watches(const css::uno::Reference<css::frame::XController>& view) const;
    // Stops watching the view; one not watched, or gone, does nothing. Never throws.
    void unwatch(const css::uno::Reference<css::frame::XController>& view) noexcept;
    void unwatchAll() noexcept;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    struct Watched;
    std::vector<Watched> watched_;
};

}  // namespace mailora::calc
