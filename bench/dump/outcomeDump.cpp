// mailora-outcome-dump: the outcome of every step for a large set of real address variants, one
// line each, so that a change meant to keep results can be checked byte for byte.
//   mailora-outcome-dump [--book DIR] [--roads FILE] [--count N] [--lines FILE] > outcomes.tsv
// --lines reads the address lines from FILE (UTF-8, one a line) instead of making them.
// Each line: input, first-pass route, postcode, mark, status, request, the local address
// service's answer for the request, then the second pass's postcode, mark and status when the
// service answered N.
#include <QString>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "base/encoding.h"
#include "engine/bookSearch.h"
#include "engine/rowLookup.h"
#include "service/addressResolver.h"
#include "service/requestRecord.h"
#include "service/roadBook.h"
#include "tests/support/addressSamples.h"
#include "tests/support/listAddresses.h"

using namespace mailora;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}
std::string utf8(TextView s) {
    return utf16ToUtf8(Text(s));
}

}  // namespace

int main(int argc, char** argv) {
    std::string bookDir = MAILORA_DATA_DIR "/book-2015";
    std::string roads = MAILORA_DATA_DIR "/roads-seoul.tsv";
    size_t count = 300000;
    std::string linesFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--book")
            bookDir = argv[i + 1];
        else if (a == "--roads")
            roads = argv[i + 1];
        else if (a == "--count")
            count = std::strtoul(argv[i + 1], nullptr, 10);
        else if (a == "--lines")
            linesFile = argv[i + 1];
    }
    LoadedBook book = readPostcodeBook(bookDir);
    BookIndex index(book.book);
    SearchContext context(book, index);
    AddressResolver resolver(book.book, RoadBook::fromFile(QString::fromStdString(roads)));

    std::vector<Text> lines;
    if (linesFile.empty()) {
        lines = testing::addressSamples(book.book, count);
        for (const Text& road : testing::roadAddresses(roads, count / 10)) lines.push_back(road);
    } else {
        std::ifstream in(linesFile);
        for (std::string line; std::getline(in, line);) lines.push_back(utf8ToUtf16(line));
    }

    AddressTokens tokens;
    for (const Text& line : lines) {
        // A tab separates the address from its detail.
        const size_t tab = line.find(u'\t');
        Text address = tab == Text::npos
                           ? prepareRowAddress(line, Text())
                           : prepareRowAddress(line.substr(0, tab), line.substr(tab + 1));
        RowOutcome o = lookUpRow(address, tokens, context, Pass::first, 2);
        std::cout << utf8(line) << '\t' << routeName(o.route) << '\t' << utf8(o.postcode) << '\t'
                  << o.mark << '\t' << utf8(o.status) << '\t'
                  << (o.request ? utf8(writeRequestRecord(*o.request)) : std::string());
        if (o.request) {
            const QString answer = resolver.postcodeFor(sentForm(*o.request));
            std::cout << '\t' << utf8(answer);
            if (answer == u"N") {
                RowOutcome s = lookUpRow(address, tokens, context, Pass::second, 2);
                std::cout << '\t' << utf8(s.postcode) << '\t' << s.mark << '\t' << utf8(s.status);
            }
        }
        std::cout << '\n';
    }
    return 0;
}
