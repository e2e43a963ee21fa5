#include "service/roadBook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// A road table written to a temporary file from its rows (the header line comes first).
class RoadTable {
  public:
    // The local QFile closes when the constructor returns, so the whole table is on disk before a
    // test loads it. EXPECT_TRUE is used because the ASSERT macros return from the function and do
    // not compile in a constructor.
    explicit RoadTable(const QStringList& rows) {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("postcode\tprovince\tdistrict\troad\tfirst\tlast\tparity\n");
        for (const QString& row : rows) file.write((row + QLatin1Char('\n')).toUtf8());
    }
    QString path() const { return dir_.filePath(QStringLiteral("roads.tsv")); }

  private:
    // Removes the directory and the table in it when the RoadTable goes out of scope.
    QTemporaryDir dir_;
};

// Asks within 서울 강북구 only, so rows for other districts can't be reached through it. An empty sub
// stands for a building without a sub-number, and an empty result means that no range was found.
std::string postcode(const RoadBook& book, const char* road, const char* main,
                     const char* sub = "") {
    return book
        .postcodeOf(QStringLiteral("서울"), QStringLiteral("강북구"), QString::fromUtf8(road),
                    QString::fromUtf8(main), QString::fromUtf8(sub))
        .toStdString();
}

// Odd buildings on one side, even ones on the other: bounds both odd or both even give the
// range's side; among the ranges that hold a number, the number's side, then the narrowest.
TEST(RoadBook, ChoosesTheRangeOfTheNumbersSideThenTheNarrowest) {
    // For 60, both 52∼114 and 55-1∼93 hold the number, and the even bounds of the first decide.
    // For 31, neither 1∼100 nor 30∼31 has a known side, so width decides. For 12-2, 11∼12-1 ends
    // too early, which leaves 12-3∼20 although it starts one sub-number later.
    const RoadTable table({
        QStringLiteral("01015\t서울\t강북구\t인수봉로79길\t27\t42\t"),
        QStringLiteral("01014\t서울\t강북구\t인수봉로79길\t5\t19\t"),
        QStringLiteral("01016\t서울\t강북구\t인수봉로79길\t52\t114\t"),
        QStringLiteral("01020\t서울\t강북구\t인수봉로79길\t55-1\t93\t"),
        QStringLiteral("02001\t서울\t강북구\t시험로\t1\t100\t"),
        QStringLiteral("02002\t서울\t강북구\t시험로\t10\t20\t"),
        QStringLiteral("02003\t서울\t강북구\t시험로\t30\t31\t"),
        QStringLiteral("02004\t서울\t강북구\t시험로\t41\t61\t짝"),
        QStringLiteral("03001\t서울\t강북구\t갈래길\t5-6\t9\t"),
        QStringLiteral("03002\t서울\t강북구\t갈래길\t12-3\t20\t"),
        QStringLiteral("03003\t서울\t강북구\t갈래길\t11\t12-1\t"),
    });
    const RoadBook book = RoadBook::fromFile(table.path());
    const struct {
        const char* road;
        const char* main;
        const char* sub;
        const char* postcode;
        const char* why;
    } cases[] = {
        {"인수봉로79길", "60", "", "01016", "even: 52∼114, not the first row 55-1∼93"},
        {"인수봉로79길", "61", "", "01020", "odd: 55-1∼93"},
        {"인수봉로79길", "114", "", "01016", "the last even building"},
        {"인수봉로79길", "95", "", "01016", "no odd range holds it: the even one does"},
        {"인수봉로79길", "30", "", "01015", "one range only: its bounds' sides differ"},
        {"시험로", "12", "", "02002", "both even and narrower than 1∼100"},
        {"시험로", "13", "", "02001", "sides not known, 1∼100, before 10∼20 of the other side"},
        {"시험로", "31", "", "02003", "30∼31 is narrower than 1∼100"},
        {"시험로", "45", "", "02001", "the parity column keeps 41∼61 for the even side"},
        {"갈래길", "5", "", "03001", "below the first sub-number of 5-6∼9, which no other holds"},
        {"갈래길", "5", "7", "03001", "within 5-6∼9"},
        {"갈래길", "12", "", "03003", "11∼12-1 holds it: 12-3∼20 does not take it"},
        {"갈래길", "12", "2", "03002", "below the first sub-number of 12-3∼20"},
        {"갈래길", "4", "", "", "below every range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + c.main + "-" + c.sub + ": " + c.why);
        EXPECT_EQ(postcode(book, c.road, c.main, c.sub), c.postcode);
    }
}

// Rows without a range are skipped and counted, among them those with a building number for a
// road name; the shipped table carries 65 such rows.
TEST(RoadBook, SkipsAndCountsRowsWithoutARange) {
    const RoadTable table({
        QStringLiteral("04598\t서울\t중구\t115\t\t\t"),
        QStringLiteral("04608\t서울\t중구\t91-11\t\t\t"),
        QStringLiteral("01015\t서울\t강북구\t인수봉로79길\t27\t42\t"),
        QStringLiteral("01016\t서울\t강북구\t\t52\t114\t"),
        QStringLiteral(""),
    });
    const RoadBook book = RoadBook::fromFile(table.path());
    EXPECT_EQ(book.size(), 1);
    EXPECT_EQ(book.skipped(), 3);
    EXPECT_EQ(book.postcodeOf(QStringLiteral("서울"), QStringLiteral("중구"), QStringLiteral("115"),
                              QStringLiteral("1"), QString()),
              QString());

    // The shared table and the copy the programs ship: every row has a range.
    for (const QString& path :
         {QDir(StandinProcess::dataDir()).filePath(QStringLiteral("../roads-seoul.tsv")),
          QStringLiteral(MAILORA_SHIPPED_ROAD_TABLE)}) {
        SCOPED_TRACE(path.toStdString());
        const RoadBook real = RoadBook::fromFile(path);
        EXPECT_EQ(real.skipped(), 0);
        EXPECT_EQ(real.size(), 34842);
    }
}

}  // namespace
}  // namespace mailora::testing
