#include "service/requestRecord.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "engine/tokeniser.h"

namespace mailora {
// A request in failure messages: its kind, then its record.
void PrintTo(const AddressRequest& r, std::ostream* os) {
    *os << (r.kind == AddressRequest::Kind::road ? "road " : "lot ")
        << writeRequestRecord(r).toStdString();
}
}  // namespace mailora

namespace mailora::testing {
namespace {

using Kind = AddressRequest::Kind;

// The requests of address lines as the run builds them.
std::vector<AddressRequest> requestsOf(std::initializer_list<const char16_t*> lines,
                                       Pass pass = Pass::first) {
    std::vector<AddressRequest> requests;
    int row = 2;
    for (const char16_t* line : lines) {
        AddressTokens tokens;
        const Route route = tokenise(prepareRowAddress(line, u""), tokens, pass);
        if (route != Route::road && route != Route::lot) continue;
        requests.push_back(
            requestFor(row++, tokens, route == Route::road ? Kind::road : Kind::lot));
    }
    return requests;
}

TEST(RequestRecord, WritesTheRecordsTheServiceReads) {
    const std::vector<AddressRequest> requests = requestsOf({
        u"서울 서대문구 북가좌동 317-12 동화빌라 201호",
        u"경기 양평군 양평읍 산 12-3",
        u"세종 조치원읍 신흥리 10",
        u"서울 강남구 테헤란로 123-45",
    });
    EXPECT_EQ(writeRequestBatch(requests).toStdString(),
              "2|서울|서대문구|북가좌동||317|12|0|7^"
              "3|경기|양평군|양평읍||12|3|1|7^"
              "4|세종||조치원읍|신흥리|10||0|6^"
              "5|서울|강남구||테헤란로|123|45||^");
    // Read back, every request is the one written, with its row field as written.
    const OrProblem<std::vector<ReadRequest>> read =
        readRequestBatch(writeRequestBatch(requests), static_cast<int>(requests.size()));
    ASSERT_TRUE(read) << read.problem->text;
    ASSERT_EQ(read.value->size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ((*read.value)[i].request, requests[i]) << i;
        EXPECT_EQ((*read.value)[i].rowField, QString::number(requests[i].row));
    }
    EXPECT_TRUE(readRequestBatch(QString(), 0));
}

// The record has no field for 지하: an underground building is asked by its road alone, as the
// number would name the building above ground.
TEST(RequestRecord, AnUndergroundNumberIsNotSent) {
    const std::vector<AddressRequest> requests =
        requestsOf({u"서울 강남구 개포로 지하 420", u"서울 강남구 개포로 420"});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].underground);
    EXPECT_EQ(requests[0].mainNumber, u"420");
    EXPECT_EQ(writeRequestBatch(requests).toStdString(),
              "2|서울|강남구||개포로||||^"
              "3|서울|강남구||개포로|420|||^");
}

// A field never carries the separators of the record or of the batch's lines: a request reads
// back as its sent form, and a record read writes back unchanged.
TEST(RequestRecord, AFieldNeverCarriesTheRecordsSeparators) {
    const std::vector<AddressRequest> requests = [] {
        std::vector<AddressRequest> all;
        for (const Pass pass : {Pass::first, Pass::second}) {
            for (const AddressRequest& r : requestsOf(
                     {
                         u"서울 강남구 테헤|란로 123-45",
                         u"서울 강남구 테헤란로 12|3-45",
                         u"서울 서대문구 북가|좌동 317-12",
                         u"서울 서대문구 북가좌동 317-1|2",
                         u"서울 강남구 테헤란로\r\n123-45",
                         u"서울 서대문구 북가좌동\n317-12",
                         u"경기 양평군 양평^읍 산 12-3",
                         u"서울|강남구|테헤란로|123|45|||^",
                     },
                     pass))
                all.push_back(r);
        }
        AddressRequest raw{.kind = Kind::lot,
                           .row = 12,
                           .province = u"서|울",
                           .district = u"강남^구",
                           .town = u"역삼\r\n동",
                           .mainNumber = u"1^",
                           .building = u"0",
                           .completeness = u"7"};
        all.push_back(raw);
        return all;
    }();
    ASSERT_GE(requests.size(), 8u);
    for (const AddressRequest& request : requests) {
        const QString record = writeRequestRecord(request);
        SCOPED_TRACE(record.toStdString());
        EXPECT_EQ(record.count(QLatin1Char('|')), 8);
        for (const QChar c : {QChar(u'^'), QChar(u'\r'), QChar(u'\n')})
            EXPECT_FALSE(record.contains(c));
        const std::optional<ReadRequest> read = readRequestRecord(record);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->request, sentForm(request));
        EXPECT_EQ(writeRequestRecord(read->request), record);
    }
    EXPECT_EQ(writeRequestRecord(requests.back()).toStdString(),
              "12|서 울|강남구|역삼  동||1||0|7");
}

// The batches the stand-in refuses, each with why.
TEST(RequestRecord, RefusesWhatIsNotABatchOfRecords) {
    struct Case {
        const char* what;
        int count;
        const char16_t* batch;
        const char* problem;
    };
    const Case cases[] = {
        {"a count other than the records", 2, u"2|서울|강남구||강남대로|240|||^",
         "the count is 2 but the batch holds 1 records"},
        {"a record of eight fields", 1, u"2|서울|강남구||강남대로|240||^",
         "record 1 is not row|…|… with nine fields"},
        {"a row that is not a whole number", 1, u"x|서울|강남구||강남대로|240|||^",
         "record 1 is not row|…|… with nine fields"},
        {"text after the last record", 1, u"2|서울|강남구||강남대로|240|||^3|",
         "every record of the batch ends in ^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OrProblem<std::vector<ReadRequest>> read =
            readRequestBatch(QString::fromStdU16String(c.batch), c.count);
        EXPECT_FALSE(read);
        ASSERT_TRUE(read.problem);
        EXPECT_EQ(read.problem->text, c.problem);
    }
    // A reply repeats the row field as the request wrote it.
    const std::optional<ReadRequest> padded =
        readRequestRecord(QStringLiteral("007|||역삼동||5||0|1"));
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->request.row, 7);
    EXPECT_EQ(padded->rowField, QStringLiteral("007"));
}

}  // namespace
}  // namespace mailora::testing
