#include "app/searchSession.h"

#include "app/appMessages.h"
#include "service/bookDownload.h"
#include "service/endpoints.h"
#include "service/localAddressService.h"
#include "service/onlineAddressService.h"
#include "service/roadBook.h"
#include "service/serviceForms.h"

namespace mailora {

SearchSession::SearchSession(ProgramState& state, const Settings& settings, SessionHooks hooks)
    : state_(state), settings_(settings), hooks_(std::move(hooks)) {}

SearchSession::~SearchSession() = default;

HandshakeOutcome SearchSession::handshake(const QString& id, const QString& password) {
    state_.accountId = id;
    HandshakeFields fields;
    fields.id = id;
    fields.password = password;
    fields.reportedVersion = state_.reportedVersion;
    fields.hostLabel = state_.hostLabel;
    fields.osVersionText = state_.osVersionText;
    fields.time = currentTimeText();
    state_.serviceVersion = QLatin1String(Handshake::retryMarker);

    Handshake handshake(Endpoints::of(settings_), std::chrono::seconds(20));
    handshake_ = &handshake;
    const HandshakeOutcome outcome =
        handshake.run(fields, {state_.programVersion, state_.reportedVersion});
    handshake_ = nullptr;
    fields.password.fill(u'\0');
    state_.serviceVersion = outcome.serviceVersion;
    if (outcome.kind == HandshakeOutcome::Kind::accepted ||
        outcome.kind == HandshakeOutcome::Kind::refused)
        state_.serviceDataDate = outcome.reply.dataDate;
    return outcome;
}

void SearchSession::cancel() {
    if (handshake_) handshake_->cancel();
}

void SearchSession::loadLocalBook() {
    localBook_ = readPostcodeBook(state_.dataDirectory.toStdString());
}

BookLoadResult SearchSession::loadBook(bool online) {
    const std::string folder = state_.dataDirectory.toStdString();
    if (!online) {
        if (localBook_) return BookLoadResult{.loaded = *localBook_};
        try {
            return BookLoadResult{.loaded = readPostcodeBook(folder)};
        } catch (const Failure& f) {
            if (f.code() != failure::badFileFormat) throw;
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
    r.downloadBook = [this, folder] {
        const QString data = QString::fromStdString(folder);
        const QString target = hooks_.downloadFolder ? hooks_.downloadFolder(data) : data;
        if (target.isEmpty())
            throw Failure(failure::fileNotFound, "no data folder for a fresh postcode book");
        const ProvisioningView& v = hooks_.view;
        auto fetch = [&](const QUrl& url, const QString& local, const DownloadProgress& each) {
            if (v.setProgress) v.setProgress(0);
            if (v.showProgress) v.showProgress(true);
            hooks_.fetch(url, local, each);
            if (v.showProgress) v.showProgress(false);
        };
        const BookDownloadResult got =
            downloadBook({.server = settings_.downloadUrl,
                          .targetDirectory = target,
                          .expectedDataDate = state_.serviceDataDate,
                          .fetch = fetch,
                          .progress = [&](qint64 received, qint64 announced) {
                              if (v.setProgress)
                                  v.setProgress(downloadPercent(received, announced));
                          }});
        if (got == BookDownloadResult::replaced) {
            state_.dataDirectory = target;
            if (hooks_.bookNews) hooks_.bookNews("a fresh postcode book is in " + target);
            return target.toStdString();
        }
        if (hooks_.bookNews)
            hooks_.bookNews("the book on the download server is not of " + state_.serviceDataDate +
                            " either; the postcode book in " + data + " was kept");
        return folder;
    };
    r.caption = [this] { return state_.caption().toStdU16String(); };
    r.setCaption = [this](const Text& caption) {
        if (hooks_.view.setCaption) hooks_.view.setCaption(QString::fromStdU16String(caption));
    };
    return loadPostcodeBook(r);
}

RunResult SearchSession::run(SheetHost& host, Prompter& prompter, SearchMode mode, bool online) {
    RunRequest request;
    request.searchMode = mode;
    request.summaryLegend = hooks_.summaryLegend;
    request.accountId = state_.accountId.toStdU16String();
    request.diagnosticId = settings_.diagnosticId.toStdU16String();
    request.support = {settings_.supportTelephone.toStdU16String(),
                       settings_.supportEmail.toStdU16String()};

    std::unique_ptr<AddressService> service;
    if (online) {
        service = std::make_unique<OnlineAddressService>(Endpoints::of(settings_).addressService,
                                                         *hooks_.driver);
    }
    // The local service answers from the book the run loads, so it is made inside the load.
    std::unique_ptr<LocalAddressService> local;
    struct Forward : AddressService {
        AddressService* target = nullptr;
        ServiceAnswer ask(TextView id, const std::vector<AddressRequest>& requests) override {
            return target->ask(id, requests);
        }
    } forward;
    forward.target = service.get();
    RunEnvironment env{
        .host = host,
        .service = forward,
        .prompter = prompter,
        .loadBook =
            [&] {
                BookLoadResult result = loadBook(online);
                if (!online && result.outcome == BookLoadResult::Outcome::loaded) {
                    std::optional<RoadBook> roads;
                    if (!hooks_.roadTable.isEmpty()) {
                        try {
                            roads = RoadBook::fromFile(hooks_.roadTable);
                        } catch (const Failure& f) {
                            // Without the table, road-name rows go to the second pass.
                            if (hooks_.noRoadTable) hooks_.noRoadTable(f);
                        }
                    }
                    local =
                        std::make_unique<LocalAddressService>(result.loaded.book, std::move(roads));
                    forward.target = local.get();
                }
                return result;
            },
        .progress = hooks_.progress,
        .flushBeforeExchange = hooks_.flushBeforeExchange,
        .layout = state_.layout,
    };
    return runSearch(request, env);
}

}  // namespace mailora
