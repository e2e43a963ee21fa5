#include "app/mainCommands.h"

#include <optional>

#include "app/appMessages.h"
#include "engine/postcodeBook.h"
#include "service/bookDownload.h"
#include "service/download.h"
#include "service/endpoints.h"
#include "service/localAddressService.h"
#include "service/onlineAddressService.h"
#include "service/roadBook.h"

namespace mailora {
namespace {

// The run's prompter: clears the way (the progress window) before each box.
class RunPrompter : public Prompter {
  public:
    RunPrompter(Prompter& inner, const std::function<void()>& before)
        : inner_(inner), before_(before) {}
    MessageAnswer ask(const Message& message) override {
        if (before_) before_();
        return inner_.ask(message);
    }

  private:
    Prompter& inner_;
    const std::function<void()>& before_;
};

}  // namespace

bool onlineServiceConfigured() {
    return !qEnvironmentVariable("MAILORA_SITE_URL").trimmed().isEmpty();
}

MainCommands::MainCommands(ProgramState& state, SheetHost& host, Prompter& prompter,
                           const Settings& settings, CommandData data, CommandHooks hooks)
    : state_(state),
      host_(host),
      prompter_(prompter),
      settings_(settings),
      data_(std::move(data)),
      hooks_(std::move(hooks)) {}

CommandEnd MainCommands::guarded(const std::function<CommandEnd()>& command) {
    try {
        return command();
    } catch (const Failure& f) {
        prompter_.ask(unhandledFailureReport(f));
        host_.quit();
        return CommandEnd::programEnds;
    }
}

CommandEnd MainCommands::preRun() {
    state_.appReady = 1;
    if (!data_.online || state_.runState == 1) return CommandEnd::done;
    state_.runState = 0;
    if (hooks_.setTopmost) hooks_.setTopmost(false);
    const CommandEnd end = hooks_.showLogin ? hooks_.showLogin() : CommandEnd::done;
    if (hooks_.setTopmost) hooks_.setTopmost(true);
    return end;
}

BookLoadResult MainCommands::loadBook() {
    const std::string folder = state_.dataDirectory.toStdString();
    if (!data_.online) {
        try {
            return BookLoadResult{.loaded = readPostcodeBook(folder)};
        } catch (const Failure& f) {
            if (f.number() != failure::badFileFormat) throw;
            BookLoadResult damaged;
            damaged.outcome = BookLoadResult::Outcome::damaged;
            damaged.message = damagedBookMessage(settings_.siteUrl.toStdU16String());
            damaged.damage = f.description();
            return damaged;
        }
    }
    BookLoadRequest r;
    r.dataDirectory = folder;
    r.serviceDataDate = state_.serviceDataDate.toStdU16String();
    r.siteAddress = settings_.siteUrl.toStdU16String();
    r.downloadBook = [this, folder, date = state_.serviceDataDate] {
        const ProvisioningView& v = hooks_.view;
        auto fetch = [&](const QUrl& url, const QString& local, const DownloadProgress& each) {
            if (v.setProgress) v.setProgress(0);
            if (v.showProgress) v.showProgress(true);
            hooks_.fetch(url, local, each);
            if (v.showProgress) v.showProgress(false);
        };
        downloadBook({.server = settings_.downloadUrl,
                      .targetDirectory = QString::fromStdString(folder),
                      .expectedDataDate = date,
                      .fetch = fetch,
                      .progress = [&](qint64 received, qint64 announced) {
                          if (v.setProgress) v.setProgress(downloadPercent(received, announced));
                      }});
        return folder;
    };
    r.caption = [this] { return state_.caption().toStdU16String(); };
    r.setCaption = [this](const Text& caption) {
        if (hooks_.view.setCaption) hooks_.view.setCaption(QString::fromStdU16String(caption));
    };
    return loadPostcodeBook(r);
}

CommandEnd MainCommands::search(int mode) {
    host_.setVisible(true);
    if (preRun() == CommandEnd::programEnds) return CommandEnd::programEnds;
    if (state_.runState == 9) return CommandEnd::done;

    RunRequest request;
    request.searchMode = mode;
    request.accountId = state_.accountId.toStdU16String();
    request.diagnosticId = settings_.diagnosticId.toStdU16String();
    request.support = {settings_.supportTelephone.toStdU16String(),
                       settings_.supportEmail.toStdU16String()};

    std::unique_ptr<AddressService> service;
    if (data_.online) {
        service = std::make_unique<OnlineAddressService>(Endpoints::of(settings_).addressService,
                                                         *hooks_.driver);
    }
    RunPrompter prompter(prompter_, hooks_.beforeRunMessage);
    // The local service answers from the book the run loads, so it is made inside the load.
    std::unique_ptr<LocalAddressService> local;
    struct Forward : AddressService {
        AddressService* target = nullptr;
        ServiceAnswer ask(TextView id, int count, TextView batch) override {
            return target->ask(id, count, batch);
        }
    } forward;
    forward.target = service.get();
    RunEnvironment env{
        .host = host_,
        .service = forward,
        .prompter = prompter,
        .loadBook =
            [&] {
                BookLoadResult result = loadBook();
                if (!data_.online && result.outcome == BookLoadResult::Outcome::loaded) {
                    std::optional<RoadBook> roads;
                    if (!data_.roadTable.isEmpty()) {
                        try {
                            roads = RoadBook::fromFile(data_.roadTable);
                        } catch (const Failure&) {
                            // Without the table, road-name rows go to the second pass.
                        }
                    }
                    local =
                        std::make_unique<LocalAddressService>(result.loaded.book, std::move(roads));
                    forward.target = local.get();
                }
                return result;
            },
        .progress = hooks_.progress,
        .layout = state_.layout,
    };
    lastRun_ = runSearch(request, env);
    if (lastRun_.end == RunResult::End::programEnds) {
        host_.quit();
        return CommandEnd::programEnds;
    }
    return CommandEnd::done;
}

CommandEnd MainCommands::removeDashes() {
    host_.activate();
    host_.replaceInColumn(state_.layout.postcode, u"-", u"");
    host_.select({state_.layout.postcode, 2});
    return CommandEnd::done;
}

void MainCommands::openSite() {
    if (hooks_.openUrl) hooks_.openUrl(QUrl(settings_.siteUrl));
}

}  // namespace mailora
