/*
 * Runs the login handshake and the searches on a shared ProgramState. An online run relies on an
 * earlier handshake, made by this or another session on the same state, for the account id and the
 * service's data date. run loads the book, opens the today store, builds the address service and
 * hands them to runSearch. The book comes first because a download can change dataDirectory, which
 * the later steps read.
 */
#include "app/searchSession.h"

#include "app/appMessages.h"
#include "app/roadTable.h"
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

// The account id is stored before the service answers, so it stays in the state even when the
// sign-in is refused.
HandshakeOutcome SearchSession::handshake(const QString& id, const QString& password) {
    state_.accountId = id;
    HandshakeFields fields;
    fields.id = id;
    fields.password = password;
    fields.reportedVersion = state_.reportedVersion;
    fields.hostLabel = state_.hostLabel;
    fields.osVersionText = state_.osVersionText;
    fields.time = currentTimeText();

    Handshake handshake(Endpoints::of(settings_), std::chrono::seconds(20));
    // Lets cancel() reach this local object while run is under way; the pointer must be null again
    // before the object is gone.
    handshake_ = &handshake;
    const HandshakeOutcome outcome =
        handshake.run(fields, {state_.programVersion, state_.reportedVersion});
    handshake_ = nullptr;
    fields.password.fill(u'\0');
    // Only these two outcomes carry a reply to read; after the others the earlier data date stays.
    if (outcome.kind == HandshakeOutcome::Kind::accepted ||
        outcome.kind == HandshakeOutcome::Kind::refused)
        state_.serviceDataDate = outcome.reply.dataDate;
    return outcome;
}

void SearchSession::cancel() {
    if (handshake_) handshake_->cancel();
}

// Unlike loadBook, this turns no Failure into a result: a damaged book reaches the caller as an
// exception.
void SearchSession::loadLocalBook() {
    shelf_.book(state_.dataDirectory);
}

BookLoadResult SearchSession::loadBook(bool online) {
    if (online) return loadPostcodeBook(freshnessCheck());
    try {
        return BookLoadResult{.loaded = shelf_.book(state_.dataDirectory)};
    } catch (const Failure& f) {
        // Only a bad file format becomes a damaged result with a message for the user. Other
        // failures go up to the caller, where MainCommands::guarded reports them and ends the
        // program.
        if (f.code() != failure::badFileFormat) throw;
        BookLoadResult damaged;
        damaged.outcome = BookLoadResult::Outcome::damaged;
        damaged.message = damagedBookMessage(settings_.siteUrl.toStdU16String());
        damaged.damage = f.description();
        return damaged;
    }
}

// The online run's book: compared with the service's data date, and downloaded again when the
// dates differ.
BookLoadRequest SearchSession::freshnessCheck() {
    const std::string folder = state_.dataDirectory.toStdString();
    BookLoadRequest r;
    r.dataDirectory = folder;
    r.serviceDataDate = state_.serviceDataDate.toStdU16String();
    r.siteAddress = settings_.siteUrl.toStdU16String();
    // Returns the folder to read the book from: the target after a replacement, else the old one.
    // The request outlives this function, so folder is captured by value, and the session must
    // live as long as the request is used.
    r.downloadBook = [this, folder] {
        const QString data = QString::fromStdString(folder);
        // Without the hook the download goes into the present data folder; an empty answer from
        // the hook means there is no folder for it and fails the download.
        const QString target = hooks_.downloadFolder ? hooks_.downloadFolder(data) : data;
        if (target.isEmpty())
            throw Failure(failure::fileNotFound, "no data folder for a fresh postcode book");
        const ProvisioningView& v = hooks_.view;
        // Wraps each download so that the bar starts at 0 and is hidden again afterwards. The
        // view's callbacks are optional, but hooks_.fetch is called unchecked and must be set.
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
            // From here on the today store, the road table lookup and later runs use the new
            // folder too.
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
    return r;
}

// The configured service online; else the local one, answering from the book the run loaded
// with the road table of its folder. A book that did not load answers nothing: the run ends
// before its first batch.
std::shared_ptr<today::TodayStore> SearchSession::openTodayStore() {
    // The store is optional: on a failure the hook is told, and the run goes on with a null store.
    try {
        return today::TodayStore::open(state_.dataDirectory.toStdString());
    } catch (const Failure& f) {
        if (hooks_.noTodayStore) hooks_.noTodayStore(f);
        return nullptr;
    }
}

std::unique_ptr<AddressService> SearchSession::serviceFor(
    const BookLoadResult& book, bool online, std::shared_ptr<today::TodayStore> store) {
    // The online service needs neither book, road table nor store, but hooks_.driver must not be
    // null, as it is dereferenced here.
    if (online)
        return std::make_unique<OnlineAddressService>(Endpoints::of(settings_).addressService,
                                                      *hooks_.driver);
    std::optional<RoadBook> roads;
    const QString table = roadTableFor(state_.dataDirectory, hooks_.shippedRoadTable);
    // The road table is read only for a loaded book, and an empty path means there is none; roads
    // then stays nullopt.
    if (book.outcome == BookLoadResult::Outcome::loaded && !table.isEmpty()) {
        try {
            roads = RoadBook::fromFile(table);
        } catch (const Failure& f) {
            // Without the table, road-name rows go to the second pass.
            if (hooks_.noRoadTable) hooks_.noRoadTable(f);
        }
    }
    return std::make_unique<LocalAddressService>(book.loaded.book, std::move(roads),
                                                 std::move(store));
}

RunResult SearchSession::run(SheetHost& host, Prompter& prompter, SearchMode mode, bool online) {
    RunRequest request;
    request.searchMode = mode;
    request.summaryLegend = hooks_.summaryLegend;
    request.roadAddress = roadAddress_;
    request.accountId = state_.accountId.toStdU16String();
    request.diagnosticId = settings_.diagnosticId.toStdU16String();
    request.support = {settings_.supportTelephone.toStdU16String(),
                       settings_.supportEmail.toStdU16String()};

    // Loaded here and not within runSearch, because serviceFor needs the book first. env.loadBook
    // merely moves this result out, so it gives the book only on its first call, and the service
    // must be built before that.
    BookLoadResult book = loadBook(online);
    const std::shared_ptr<today::TodayStore> store = openTodayStore();
    const std::unique_ptr<AddressService> service = serviceFor(book, online, store);
    // env borrows the service, the store and the book from this function's locals, which live
    // until runSearch returns.
    RunEnvironment env{
        .host = host,
        .service = *service,
        .prompter = prompter,
        .loadBook = [&book] { return std::move(book); },
        .progress = hooks_.progress,
        .flushBeforeExchange = hooks_.flushBeforeExchange,
        .layout = state_.layout,
        .today = store.get(),
    };
    return runSearch(request, env);
}

}  // namespace mailora
