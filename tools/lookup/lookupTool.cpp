#include "tools/lookup/lookupTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/failure.h"
#include "engine/bookSearch.h"
#include "engine/candidateSearch.h"
#include "engine/rowLookup.h"
#include "service/requestRecord.h"
#include "today/requestAnswer.h"
#include "today/todayCandidates.h"
#include "today/todayStore.h"
#include "tools/common/toolMain.h"
#include "tools/lookup/lookupOptions.h"

namespace mailora {
namespace {

class Session {
  public:
    Session(const LookupOptions& options, const LoadedBook& book, today::TodayStore* store,
            std::ostream& out, std::ostream& err)
        : options_(options),
          index_(book.book),
          context_(book, index_),
          store_(store),
          out_(out),
          err_(err) {
        if (options.candidates > 0) candidateSearch_ = std::make_unique<CandidateSearch>(book.book);
    }

    // Processes every line; false when some line was not valid UTF-8.
    bool run(std::istream& in, const std::string& name) {
        std::string line;
        long number = 0;
        bool ok = true;
        while (std::getline(in, line)) {
            ++number;
            // getline removes only the LF, so a CR LF line would otherwise carry its CR into the
            // address or the detail.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            try {
                handle(utf8ToUtf16(line));
            } catch (const Failure& f) {
                // The number counts from 1 within this input. The empty line written beside the
                // message keeps the lookup's output in step: output line n still answers input
                // line n.
                err_ << name << ":" << number << ": " << f.description() << "\n";
                out_ << "\n";
                ok = false;
            }
        }
        return ok;
    }

  private:
    void handle(const Text& line) {
        if (candidateSearch_) {
            listCandidates(line);
            return;
        }
        if (line.empty()) {
            out_ << "\n";
            return;
        }
        size_t tab = line.find(u'\t');
        Text address = prepareRowAddress(line.substr(0, tab),
                                         tab == Text::npos ? Text() : line.substr(tab + 1));
        RowOutcome o = lookUpRow(address, tokens_, context_, Pass::first, 0);
        // Today's store decides before the book and the service; an ambiguous key goes on as
        // without a store.
        today::TodayAnswer answer;
        if (store_ && o.request)
            answer = today::answerRequest(*store_, *o.request);
        else if (store_ && o.route == Route::local)
            answer = today::answerBuildingName(*store_, tokens_);
        Text result =
            answer ? u"today\t" + u16(answer.codeText()) + u"\t\t\t"
                   : Text(u16(routeName(o.route))) + u"\t" + o.postcode + u"\t" +
                         (o.mark ? numberText(o.mark) : Text()) + u"\t" + o.status + u"\t" +
                         (o.request ? writeRequestRecord(*o.request).toStdU16String() : Text());
        if (options_.tokens) {
            result += u"\t" + fieldsText(tokens_);
        }
        if (options_.road) result += u"\t" + (answer ? store_->roadAddress(answer) : Text());
        out_ << utf16ToUtf8(result) << "\n";
    }

    void listCandidates(const Text& line) {
        const size_t tab = line.find(u'\t');
        // Today's codes of the road or town first: the 2015 book's are retired.
        if (store_)
            for (const today::TodayCandidate& c :
                 today::todayCandidates(*store_, line.substr(0, tab), options_.candidates))
                out_ << utf16ToUtf8(c.postcode + u"\t" + c.place + u"\t" + c.agreed) << "\n";
        const std::vector<Candidate> found = candidateSearch_->find(
            line.substr(0, tab), tab == Text::npos ? Text() : line.substr(tab + 1),
            options_.candidates);
        for (const Candidate& c : found)
            out_ << utf16ToUtf8(c.postcode + u"\t" + c.place + u"\t" + agreedText(c.agreed))
                 << "\n";
        out_ << "\n";
    }

    const LookupOptions& options_;
    BookIndex index_;
    std::unique_ptr<CandidateSearch> candidateSearch_;
    SearchContext context_;
    today::TodayStore* store_;
    AddressTokens tokens_;
    std::ostream& out_;
    std::ostream& err_;
};

// Looks up every line of the files, or of in; returns the exit status.
int lookUpLines(const LookupOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
    LoadedBook book;
    try {
        book = readPostcodeBook(options.dataDirectory);
    } catch (const Failure& f) {
        err << "mailora-lookup: cannot use the postcode book in " << options.dataDirectory << ": "
            << f.description() << "\n";
        return lookupExit::failed;
    }

    std::unique_ptr<today::TodayStore> store;
    try {
        store = today::TodayStore::open(options.storeDirectory);
    } catch (const Failure& f) {
        // The book still answers; the store's fault is named.
        err << "mailora-lookup: cannot use the store of today's postcodes in "
            << options.storeDirectory << ": " << f.description() << "\n";
    }
    Session session(options, book, store.get(), out, err);
    bool ok = true;
    if (options.files.empty()) {
        ok = session.run(in, "<stdin>");
    } else {
        for (const std::string& file : options.files) {
            std::error_code ec;
            if (std::filesystem::is_directory(file, ec)) {
                err << "mailora-lookup: " << file << " is a folder, not a file\n";
                return lookupExit::failed;
            }
            std::ifstream f(file, std::ios::binary);
            if (!f) {
                err << "mailora-lookup: cannot open " << file << "\n";
                return lookupExit::failed;
            }
            ok = session.run(f, file) && ok;
            if (f.bad()) {
                err << "mailora-lookup: cannot read " << file << "\n";
                return lookupExit::failed;
            }
        }
    }
    out.flush();
    return ok ? lookupExit::completed : lookupExit::badLines;
}

}  // namespace

int runLookupTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& defaultDataDirectory,
                  const std::string& defaultStoreDirectory) {
    return cli::runTool(lookupDescription(), cli::argumentsOf(argc, argv), out, err,
                        [&](const cli::Arguments& arguments) {
                            return lookUpLines(lookupOptions(arguments, defaultDataDirectory,
                                                             defaultStoreDirectory),
                                               in, out, err);
                        });
}

}  // namespace mailora
