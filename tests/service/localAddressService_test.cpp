#include "service/localAddressService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/encoding.h"
#include "engine/tokeniser.h"
#include "service/exchangeWait.h"
#include "service/headlessDriver.h"
#include "service/onlineAddressService.h"
#include "service/requestRecord.h"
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

// Batches of 25 requests, as the run builds them, from lot and road addresses.
std::vector<std::vector<AddressRequest>> requestBatches(const PostcodeBook& book) {
    std::vector<Text> lines = addressSamples(book, 3000);
    for (const Text& road : roadAddresses()) lines.push_back(road);
    std::vector<std::vector<AddressRequest>> batches;
    std::vector<AddressRequest> pending;
    int row = 2;
    for (const Text& line : lines) {
        AddressTokens tokens;
        const Route route = tokenise(prepareRowAddress(line, u""), tokens);
        if (route != Route::road && route != Route::lot) continue;
        pending.push_back(requestFor(
            row++, tokens,
            route == Route::road ? AddressRequest::Kind::road : AddressRequest::Kind::lot));
        if (pending.size() == 25) batches.push_back(std::exchange(pending, {}));
    }
    if (!pending.empty()) batches.push_back(pending);
    return batches;
}

std::vector<std::pair<int, std::string>> answered(const ServiceAnswer& answer) {
    std::vector<std::pair<int, std::string>> records;
    for (const ReplyRecord& r : answer.value->records)
        records.emplace_back(r.row, utf16ToUtf8(r.postcode));
    return records;
}

TEST(LocalAddressService, AnswersEveryBatchAsTheStandinDoesOverHttp) {
    const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    LocalAddressService local(loaded.book, RoadBook::fromFile(roadsFile()));
    StandinProcess standin(QStringList{QStringLiteral("--data"), StandinProcess::dataDir(),
                                       QStringLiteral("--roads"), roadsFile()});
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    HeadlessDriver driver;
    OnlineAddressService online(standin.url(QStringLiteral("/addr2015.php")), driver);

    const std::vector<std::vector<AddressRequest>> batches = requestBatches(loaded.book);
    ASSERT_GE(batches.size(), 40u);
    int roadsFound = 0;
    int lotsFound = 0;
    for (const std::vector<AddressRequest>& batch : batches) {
        const ServiceAnswer here = local.ask(u"demo", batch);
        const ServiceAnswer there = online.ask(u"demo", batch);
        ASSERT_TRUE(here) << here.problem->text;
        ASSERT_TRUE(there) << there.problem->text;
        ASSERT_EQ(answered(here), answered(there)) << writeRequestBatch(batch).toStdString();
        ASSERT_EQ(here.value->records.size(), batch.size());
        EXPECT_EQ(here.value->recordCount, static_cast<int>(batch.size()));
        for (size_t i = 0; i < batch.size(); ++i) {
            EXPECT_EQ(here.value->records[i].row, batch[i].row);
            if (here.value->records[i].postcode == u"N") continue;
            (batch[i].kind == AddressRequest::Kind::road ? roadsFound : lotsFound) += 1;
        }
    }
    // Both kinds of request are answered with postcodes, not only with "N".
    EXPECT_GT(roadsFound, 10);
    EXPECT_GT(lotsFound, 100);
}

// A field holding the record's separators is answered as the stand-in reads it once sent.
TEST(LocalAddressService, AnswersARequestAsItCrossesTheWire) {
    const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    LocalAddressService local(loaded.book, std::nullopt);
    AddressRequest lot{.kind = AddressRequest::Kind::lot,
                       .row = 7,
                       .province = u"서울",
                       .district = u"강동^구",
                       .town = u"성내1동",
                       .mainNumber = u"111",
                       .subNumber = u"5",
                       .building = u"0",
                       .completeness = u"7"};
    const ServiceAnswer answer = local.ask(u"demo", {lot});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer.value->records.size(), 1u);
    EXPECT_EQ(answer.value->records[0].row, 7);
    EXPECT_EQ(utf16ToUtf8(answer.value->records[0].postcode), "134-883");

    // No road table: road requests answer N.
    const AddressRequest road{.kind = AddressRequest::Kind::road,
                              .row = 2,
                              .province = u"서울",
                              .district = u"강남구",
                              .villageOrRoad = u"강남대로",
                              .mainNumber = u"240"};
    EXPECT_EQ(answered(local.ask(u"demo", {road})),
              (std::vector<std::pair<int, std::string>>{{2, "N"}}));
}

// A town the book files under one district is read in that district only, as the run sends it
// without one: 신사1동 is 은평구's (ranges up to 370); 510 lies in no range of it and is no
// neighbour's range (강남구 신사동 501∼514), so the row is left to the local reading.
TEST(LocalAddressService, ReadsATownWithoutItsDistrictInTheOneDistrictThatFilesIt) {
    const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    LocalAddressService local(loaded.book, std::nullopt);
    struct Case {
        const char16_t* line;
        const char* postcode;
    };
    const Case cases[] = {
        {u"신사1동 510", "N"},
        {u"신사1동 20", "122-881"},          // its own range 16∼20
        {u"신사1동 200", "122-888"},         // 신사2동's 198∼242: a sibling of its district
        {u"은평구 신사1동 510", "122-081"},  // the district named: the town's record
        {u"강남구 신사동 510", "135-887"},   // the range is 강남구's own
    };
    std::vector<AddressRequest> requests;
    std::vector<std::pair<int, std::string>> expected;
    int row = 2;
    for (const Case& c : cases) {
        AddressTokens tokens;
        ASSERT_EQ(tokenise(prepareRowAddress(c.line, u""), tokens), Route::lot);
        requests.push_back(requestFor(row, tokens, AddressRequest::Kind::lot));
        expected.emplace_back(row++, c.postcode);
    }
    EXPECT_EQ(answered(local.ask(u"demo", requests)), expected);
}

}  // namespace
}  // namespace mailora::testing
