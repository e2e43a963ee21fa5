#include "tools/lookup/lookupTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/failure.h"
#include "engine/bookSearch.h"
#include "engine/rowLookup.h"

namespace mailora {
namespace {

constexpr char usage[] =
    "usage: mailora-lookup [--data DIR] [--tokens] [FILE...]\n"
    "Reads UTF-8 address lines (from the files, or standard input) and writes one line per input\n"
    "line: route, postcode, mark, status, request, tab-separated. A line may hold the address and\n"
    "its detail separated by a tab. --tokens appends slots 0 to 6 joined by \"|\".\n";

struct Options {
    std::string dataDirectory;
    bool tokens = false;
    std::vector<std::string> files;
};

class Session {
  public:
    Session(const Options& options, const LoadedBook& book, std::ostream& out, std::ostream& err)
        : options_(options), index_(book.book), context_(book, index_), out_(out), err_(err) {}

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
        if (line.empty()) {
            out_ << "\n";
            return;
        }
        size_t tab = line.find(u'\t');
        Text address = prepareRowAddress(line.substr(0, tab),
                                         tab == Text::npos ? Text() : line.substr(tab + 1));
        RowOutcome o = lookUpRow(address, tokens_, context_, Pass::first, 0);
        Text result = Text(u16(routeName(o.route))) + u"\t" + o.postcode + u"\t" +
                      (o.mark ? numberText(o.mark) : Text()) + u"\t" + o.status + u"\t" + o.request;
        if (options_.tokens) {
            result += u"\t";
            for (int s = 0; s <= 6; ++s) result += (s ? u"|" : u"") + tokens_.slot[s];
        }
        out_ << utf16ToUtf8(result) << "\n";
    }

    const Options& options_;
    BookIndex index_;
    SearchContext context_;
    AddressTokens tokens_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

int runLookupTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& defaultDataDirectory) {
    Options options;
    options.dataDirectory = defaultDataDirectory;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            options.dataDirectory = argv[++i];
        } else if (a == "--tokens") {
            options.tokens = true;
        } else if (a == "--help" || a == "-h") {
            out << usage;
            return 0;
        } else if (a.starts_with("--")) {
            err << "mailora-lookup: unknown option " << a << "\n" << usage;
            return 2;
        } else {
            options.files.push_back(a);
        }
    }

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
