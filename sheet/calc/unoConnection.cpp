/*
 * Connects to an office over its pipe and holds the remote context, the desktop and the bridge
 * until it is disposed. The constructor pauses 50 ms between attempts and goes on until one
 * succeeds as a whole, the office is reported gone or the limit has passed; the last two throw.
 * The disposed_ flag is set both by dispose() and by a listener on the bridge, so an end from
 * either side shows in it.
 */
#include "sheet/calc/unoConnection.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <mutex>
#include <rtl/bootstrap.hxx>
#include <thread>

#include "base/failure.h"
#include "sheet/calc/unoText.h"

namespace mailora::calc {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

// The local runtime needs the office's own type library, which its fundamentalrc names.
Reference<css::uno::XComponentContext> localContext() {
    // The runtime is set up once per process, and a failure is kept as well: the UNO exception is
    // caught inside call_once, so later calls do not try again but throw with the same problem.
    static std::once_flag once;
    static Reference<css::uno::XComponentContext> context;
    static std::string problem;
    std::call_once(once, [] {
        rtl::Bootstrap::set("URE_BOOTSTRAP",
                            "vnd.sun.star.pathname:" LIBREOFFICE_PROGRAM_DIR "/fundamentalrc");
        try {
            context = cppu::defaultBootstrap_InitialComponentContext();
        } catch (const css::uno::Exception& e) {
            problem = utf8(e.Message);
        }
    });
    if (!context.is())
        throw Failure(
            failure::hostNotInstalled,
            "the LibreOffice runtime in " LIBREOFFICE_PROGRAM_DIR " cannot be used: " + problem);
    return context;
}

// Shares ownership of the flag, so that a late event from the bridge still has something to write
// to after the UnoConnection is gone.
class DisposeListener : public cppu::WeakImplHelper1<css::lang::XEventListener> {
  public:
    explicit DisposeListener(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    void SAL_CALL disposing(const css::lang::EventObject&) override { *flag_ = true; }

  private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace

UnoConnection::UnoConnection(const std::string& pipeName, std::chrono::milliseconds limit,
                             const std::function<bool()>& officeStarting)
    : disposed_(std::make_shared<std::atomic<bool>>(false)) {
    const auto local = localContext();
    const auto connector = css::connection::Connector::create(local);
    const auto bridges = css::bridge::BridgeFactory::create(local);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string lastProblem = "no answer";
    // The pipe appears a moment before the office can serve its desktop; both are retried.
    while (true) {
        // Declared outside the try so that the handler can dispose of a bridge whose later steps
        // failed.
        Reference<css::bridge::XBridge> bridge;
        try {
            auto connection = connector->connect(toUno("pipe,name=" + pipeName));
            bridge = bridges->createBridge(rtl::OUString(), "urp", connection, nullptr);
            context_.set(bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
            desktop_ = css::frame::Desktop::create(context_);
            // Set after the context and the desktop, because dispose() takes an empty bridge_ to
            // mean that there is nothing to close.
            bridge_.set(bridge, UNO_QUERY_THROW);
            bridge_->addEventListener(new DisposeListener(disposed_));
            return;
        } catch (const css::uno::Exception& e) {
            lastProblem = utf8(e.Message);
            context_.clear();
            desktop_.clear();
            bridge_.clear();
            if (Reference<css::lang::XComponent> half{bridge, css::uno::UNO_QUERY}; half.is()) {
                try {
                    half->dispose();
                } catch (const css::uno::Exception&) {
                }
            }
        }
        // Asked after a failed attempt and ahead of the time limit, so an office that has ended is
        // reported without waiting out the limit.
        if (!officeStarting())
            throw Failure(failure::hostNotInstalled,
                          "LibreOffice could not be started: it ended before it answered");
        if (std::chrono::steady_clock::now() >= deadline)
            throw Failure(failure::hostNotInstalled,
                          "LibreOffice could not be started: it did not answer within " +
                              std::to_string(limit.count() / 1000) + " s (" + lastProblem + ")");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

UnoConnection::~UnoConnection() {
    dispose();
}

void UnoConnection::dispose() {
    // A second call, such as the destructor's after an explicit dispose(), ends here.
    if (!bridge_.is()) return;
    try {
        bridge_->dispose();
    } catch (const css::uno::Exception&) {
    }
    bridge_.clear();
    desktop_.clear();
    context_.clear();
    *disposed_ = true;
}

}  // namespace mailora::calc
