#include "tools/lookup/lookupTool.h"

#include <QCommandLineParser>
#include <QStringList>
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

namespace mailora {
namespace {

constexpr char usage[] =
    "usage: mailora-lookup [--data DIR] [--tokens] [--candidates[=N]] [FILE...]\n"
    "Reads UTF-8 address lines (from the files, or standard input) and writes one line per input\n"
    "line: route, postcode, mark, status, request, tab-separated. A line may hold the address and\n"
    "its detail separated by a tab. --tokens appends slots 0 to 6 joined by \"|\".\n"
    "--candidates writes instead, for each line, the book's best N (default 10) candidates, one a\n"
    "line: postcode, place, what agrees, tab-separated; then an empty line.\n";

constexpr int defaultCandidates = 10;
constexpr int maxCandidates = 1000;

struct Options {
    std::string dataDirectory;
    bool tokens = false;
    int candidates = 0;  // 0: the lookup itself
    std::vector<std::string> files;
};

// The command line read into options; a usage error names what is wrong.
struct Parsed {
    Options options;
    bool help = false;
    std::string error;
};

Parsed parseOptions(int argc, char** argv, const std::string& defaultDataDirectory) {
    QStringList arguments;
    bool optionsEnd = false;
    for (int i = 0; i < argc; ++i) {
        QString a = QString::fromUtf8(argv[i]);
        if (a == QStringLiteral("--")) optionsEnd = true;
        // --candidates takes its number only as --candidates=N, so that a bare --candidates
        // never swallows the file name after it.
        if (!optionsEnd && i > 0 && a == QStringLiteral("--candidates"))
            a += QStringLiteral("=") + QString::number(defaultCandidates);
        arguments << a;
    }
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption tokens(QStringLiteral("tokens"));
    const QCommandLineOption candidates(QStringLiteral("candidates"), QString(),
                                        QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({data, tokens, candidates, help});

    Parsed p;
    p.options.dataDirectory = defaultDataDirectory;
    if (!parser.parse(arguments)) {
        p.error = parser.errorText().toStdString();
        return p;
    }
    if (parser.isSet(help)) {
        p.help = true;
        return p;
    }
    if (parser.isSet(data)) p.options.dataDirectory = parser.value(data).toStdString();
    p.options.tokens = parser.isSet(tokens);
    if (parser.isSet(candidates)) {
        bool ok = false;
        const int n = parser.value(candidates).toInt(&ok);
        if (!ok || n < 1 || n > maxCandidates) {
            p.error = "--candidates takes a number from 1 to " + std::to_string(maxCandidates);
            return p;
        }
        p.options.candidates = n;
    }
    for (const QString& file : parser.positionalArguments())
        p.options.files.push_back(file.toStdString());
    return p;
}

class Session {
  public:
    Session(const Options& options, const LoadedBook& book, std::ostream& out, std::ostream& err)
        : options_(options), index_(book.book), context_(book, index_), out_(out), err_(err) {
        if (options.candidates > 0) candidateSearch_ = std::make_unique<CandidateSearch>(book.book);
    }

    // Processes every line; false when some line was not valid UTF-8.
    bool run(std::istream& in, const std::string& name) {
        std::string line;
        long number = 0;
        bool ok = true;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            try {
                handle(utf8ToUtf16(line));
            } catch (const Failure& f) {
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
        Text result = Text(u16(routeName(o.route))) + u"\t" + o.postcode + u"\t" +
                      (o.mark ? numberText(o.mark) : Text()) + u"\t" + o.status + u"\t" +
                      (o.request ? writeRequestRecord(*o.request).toStdU16String() : Text());
        if (options_.tokens) {
            result += u"\t" + fieldsText(tokens_);
        }
        out_ << utf16ToUtf8(result) << "\n";
    }

    void listCandidates(const Text& line) {
        const size_t tab = line.find(u'\t');
        const std::vector<Candidate> found = candidateSearch_->find(
            line.substr(0, tab), tab == Text::npos ? Text() : line.substr(tab + 1),
            options_.candidates);
        for (const Candidate& c : found)
            out_ << utf16ToUtf8(c.postcode + u"\t" + c.place + u"\t" + agreedText(c.agreed))
                 << "\n";
        out_ << "\n";
    }

    const Options& options_;
    BookIndex index_;
    std::unique_ptr<CandidateSearch> candidateSearch_;
    SearchContext context_;
    AddressTokens tokens_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

int runLookupTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& defaultDataDirectory) {
    const Parsed parsed = parseOptions(argc, argv, defaultDataDirectory);
    if (parsed.help) {
        out << usage;
        return 0;
    }
    if (!parsed.error.empty()) {
        err << "mailora-lookup: " << parsed.error << "\n" << usage;
        return 2;
    }
    const Options& options = parsed.options;

    LoadedBook book;
    try {
        book = readPostcodeBook(options.dataDirectory);
    } catch (const Failure& f) {
        err << "mailora-lookup: cannot use the postcode book in " << options.dataDirectory << ": "
            << f.description() << "\n";
        return 2;
    }

    Session session(options, book, out, err);
    bool ok = true;
    if (options.files.empty()) {
        ok = session.run(in, "<stdin>");
    } else {
        for (const std::string& file : options.files) {
            std::error_code ec;
            if (std::filesystem::is_directory(file, ec)) {
                err << "mailora-lookup: " << file << " is a folder, not a file\n";
                return 2;
            }
            std::ifstream f(file, std::ios::binary);
            if (!f) {
                err << "mailora-lookup: cannot open " << file << "\n";
                return 2;
            }
            ok = session.run(f, file) && ok;
            if (f.bad()) {
                err << "mailora-lookup: cannot read " << file << "\n";
                return 2;
            }
        }
    }
    out.flush();
    return ok ? 0 : 1;
}

}  // namespace mailora
