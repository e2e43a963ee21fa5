#pragma once
// The UNO bridge to one office over its private pipe, and the local UNO runtime it needs.

#include <atomic>
#include <chrono>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <functional>
#include <memory>
#include <string>

namespace mailora::calc {

class UnoConnection {
  public:
    // Connects to the office accepting on pipeName, trying every 50 ms while officeStarting holds
    // and the limit has not passed. Throws Failure(hostNotInstalled) when it never answers.
    UnoConnection(const std::string& pipeName, std::chrono::milliseconds limit,
                  const std::function<bool()>& officeStarting);
    ~UnoConnection();
    UnoConnection(const UnoConnection&) = delete;
    UnoConnection& operator=(const UnoConnection&) = delete;

    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
    // The bridge has been disposed: the office went away or the connection broke.
    bool disposed() const { return *disposed_; }
    void dispose();

  private:
    std::shared_ptr<std::atomic<bool>> disposed_;
    css::uno::Reference<css::lang::XComponent> bridge_;
    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace mailora::calc
