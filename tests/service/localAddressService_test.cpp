#include "service/localAddressService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/encoding.h"
#include "engine/tokeniser.h"
#include "service/exchangeWait.h"
#include "service/headlessDriver.h"
#include "service/onlineAddressService.h"
#include "tests/support/addressSamples.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// The table lies beside the data directory, one level above its files.
QString roadsFile() {
    return QDir(StandinProcess::dataDir()).filePath(QStringLiteral("../roads-seoul.tsv"));
}

// Road-name addresses along the road table's ranges: every fortieth row's first number.
std::vector<Text> roadAddresses() {
    QFile file(roadsFile());
    // An unreadable table gives no road samples; the count of roads found at the end of the
    // comparison guards against that going unnoticed.
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<Text> lines;
    // Skips the heading row, so n counts data rows from 0 and rows 0, 40, 80 and so on are taken.
    file.readLine();
    for (int n = 0; !file.atEnd(); ++n) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (n % 40 != 0 || f.size() < 5) continue;
        lines.push_back(
            (f[1] + QLatin1Char(' ') + f[2] + QLatin1Char(' ') + f[3] + QLatin1Char(' ') + f[4])
                .toStdU16String());
    }
    return lines;
}

// Batches of 25 request records, as the run builds them, from lot and road addresses.
std::vector<std::pair<int, Text>> requestBatches(const PostcodeBook& book) {
    std::vector<Text> lines = addressSamples(book, 3000);
    for (const Text& road : roadAddresses()) lines.push_back(road);
    std::vector<std::pair<int, Text>> batches;
    std::pair<int, Text> pending{0, {}};
    // Row numbers start at 2 and go up only for addresses that become records, so they stay unique
    // across batches.
    int row = 2;
    for (const Text& line : lines) {
        AddressTokens tokens;
        const Route route = tokenise(prepareRowAddress(line, u""), tokens);
        // Addresses that the tokeniser assigns to neither route have no request form and are left
        // out.
        if (route != Route::road && route != Route::lot) continue;
        const RequestKind kind = route == Route::road ? RequestKind::road : RequestKind::lot;
        pending.second += buildRequestRecord(row++, tokens, kind) + u'^';
        // The full batch is moved into the list while pending goes back to zero records and empty
        // text, ready for the next address.
        if (++pending.first == 25) batches.push_back(std::exchange(pending, {0, {}}));
    }
    // The remainder forms a shorter last batch, which is why each batch carries its own count.
    if (pending.first > 0) batches.push_back(pending);
    return batches;
}

TEST(LocalAddressService, AnswersEveryBatchAsTheStandinDoesOverHttp) {
    const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    LocalAddressService local(loaded.book, RoadBook::fromFile(roadsFile()));
    StandinProcess standin(QStringList{QStringLiteral("--data"), StandinProcess::dataDir(),
                                       QStringLiteral("--roads"), roadsFile()});
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    HeadlessDriver driver;
    OnlineAddressService online(standin.url(QStringLiteral("/addr2015.php")), driver);

    const std::vector<std::pair<int, Text>> batches = requestBatches(loaded.book);
    // Guards against an empty comparison: only the last batch may be short, so 40 batches mean at
    // least 976 requests.
    ASSERT_GE(batches.size(), 40u);
    int roadsFound = 0;
    int lotsFound = 0;
    for (const auto& [count, batch] : batches) {
        const ServiceAnswer here = local.ask(u"demo", count, batch);
        const ServiceAnswer there = online.ask(u"demo", count, batch);
        ASSERT_EQ(here.kind, ServiceAnswer::Kind::reply) << here.failure;
        ASSERT_EQ(there.kind, ServiceAnswer::Kind::reply) << there.failure;
        // Both texts are turned into UTF-8 so that a mismatch prints readably, along with the
        // batch that caused it.
        ASSERT_EQ(utf16ToUtf8(here.text), utf16ToUtf8(there.text)) << utf16ToUtf8(batch);
        EXPECT_EQ(countOccurrences(here.text, u"^"), count);
        const QString records = QString::fromStdU16String(batch);
        const QStringList reply = QString::fromStdU16String(here.text).split(QLatin1Char('^'));
        const QStringList requests = records.split(QLatin1Char('^'));
        // Splitting leaves an empty piece after the final "^", so the loop goes by count and not
        // by the length of the list.
        for (int i = 0; i < count; ++i) {
            // Records answered "N" are not counted. The others are told apart by their request: a
            // road record ends in an empty field and so in "|", a lot record in a number.
            if (reply[i].endsWith(QLatin1String("|N"))) continue;
            (requests[i].endsWith(QLatin1Char('|')) ? roadsFound : lotsFound) += 1;
        }
    }
    // Both kinds of request are answered with postcodes, not only with "N".
    EXPECT_GT(roadsFound, 10);
    EXPECT_GT(lotsFound, 100);
}

TEST(LocalAddressService, RefusesBatchesTheStandinRefuses) {
    const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    LocalAddressService local(loaded.book, std::nullopt);
    struct Case {
        const char* what;
        int count;
        const char16_t* batch;
    };
    // Each batch is a valid nine-field road record with one thing wrong. The short one has a
    // single separator less before "^", which leaves eight fields.
    const Case cases[] = {
        {"a count other than the records", 2, u"2|서울|강남구||강남대로|240|||^"},
        {"a record of eight fields", 1, u"2|서울|강남구||강남대로|240||^"},
        {"a row that is not a whole number", 1, u"x|서울|강남구||강남대로|240|||^"},
        {"text after the last record", 1, u"2|서울|강남구||강남대로|240|||^3|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServiceAnswer answer = local.ask(u"demo", c.count, c.batch);
        EXPECT_EQ(answer.kind, ServiceAnswer::Kind::failed);
        EXPECT_FALSE(answer.failure.empty());
    }
    // The same record, complete and with the right count, is answered, so the failures above come
    // from the changes and not from the missing road table.
    const ServiceAnswer road = local.ask(u"demo", 1, u"2|서울|강남구||강남대로|240|||^");
    EXPECT_EQ(road.text, u"2|N^");  // no road table: road requests answer N
}

}  // namespace
}  // namespace mailora::testing
