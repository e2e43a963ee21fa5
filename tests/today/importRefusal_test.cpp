// Inputs the import refuses, each with the file (and line) in its message; a refused, failed or
// cancelled import leaves the store as it was and no temporary file.
#include <sys/resource.h>
#include <csignal>

#include "base/encoding.h"
#include "base/failure.h"
#include "tests/today/todayFixture.h"
#include "today/refusal.h"
#include "today/storeImport.h"
#include "today/todayStore.h"

namespace mailora::today {
namespace {

using testing::building;
using testing::buildingHeading;
using testing::ScratchFolder;

std::string busanFile() {
    return std::string(buildingHeading) +
           building("48058", "부산광역시", "해운대구", "해운대로", 10, "우동", 100) +
           building("48059", "부산광역시", "해운대구", "해운대로", 12, "우동", 102);
}

class ImportRefusal : public ScratchFolder {
  protected:
    // Imports files and expects a refusal whose message holds every part of expected.
    void expectRefused(const std::vector<std::string>& files,
                       const std::vector<std::string>& expected) {
        // Only a Refusal is caught: an exception of another type ends the test as a failure. Each
        // part is searched for on its own, so neither the order of the parts nor the text between
        // them is checked.
        try {
            importIntoStore(data(), files);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal& r) {
            for (const auto& part : expected)
                EXPECT_NE(std::string(r.what()).find(part), std::string::npos) << r.what();
        }
    }
    void importSeoul() { importIntoStore(data(), {testing::sample2023()}); }
    std::string store() const { return storePath(data()); }
};

TEST_F(ImportRefusal, RefusesThe2015SixDigitIssue) {
    // The blank that ends the second part is matched too: the sentence has to be followed by more
    // text here, which the case below does not ask for.
    expectRefused({testing::sample2015()},
                  {"20150710_서울특별시.txt", "6자리 우편번호 자료는 이미 들어 있습니다 "});
    // Without its heading too: the first code has six digits.
    const std::string rows = utf16ToUtf8(cp949ToUtf16(testing::fileBytes(testing::sample2015())));
    const std::string f = write("old.txt", rows.substr(rows.find('\n') + 1));
    expectRefused({f}, {"old.txt 1행", "6자리 우편번호 자료는 이미 들어 있습니다"});
}

TEST_F(ImportRefusal, RefusesZipsWithoutAnAddressFileAndCutZips) {
    expectRefused({zip("empty.zip", {{"readme.pdf", "%PDF"}})}, {"empty.zip", "주소 자료"});
    const std::string good =
        zip("zipcode_DB.zip", {{"서울특별시.txt", testing::fileBytes(testing::sample2023())}});
    // A zip keeps its directory of entries at the end, so the first half of the bytes still starts
    // like a zip but has lost that list.
    const std::string bytes = testing::fileBytes(good);
    expectRefused({write("cut.zip", bytes.substr(0, bytes.size() / 2))}, {"cut.zip", "손상"});
}

TEST_F(ImportRefusal, RefusesAFileOfAnotherKind) {
    expectRefused({write("list.txt", "이름|주소|전화\n홍길동|서울|010\n")},
                  {"list.txt 1행", "주소 파일이 아닙니다"});
    expectRefused({write("empty.txt", "")}, {"empty.txt", "내용이 없는"});
}

TEST_F(ImportRefusal, RefusesACodeThatIsNotFiveDigitsWithItsLine) {
    const std::string f = write(
        "부산광역시.txt",
        busanFile() + building("4805", "부산광역시", "해운대구", "해운대로", 14, "우동", 104));
    expectRefused({f}, {"부산광역시.txt 4행", "5자리"});
}

TEST_F(ImportRefusal, SkipsAndCountsLinesOfTheWrongShapeUpToOneInAThousand) {
    std::string rows = buildingHeading;
    for (int i = 1; i <= 1000; ++i)
        rows += building("48058", "부산광역시", "해운대구", "해운대로", i, "우동", i);
    // One bad line beside 1,000 good ones is still within the limit. The second one added below
    // makes 2 beside the same 1,000, which is over it, and the whole file is refused.
    rows += "48058|부산광역시|잘린 줄\n";
    const auto summary = importIntoStore(data(), {write("부산광역시.txt", rows)});
    EXPECT_EQ(summary.buildings, 1000);
    EXPECT_EQ(summary.rowsSkipped, 1);
    EXPECT_EQ(summary.skips.at("항목 수가 맞지 않는 줄"), 1);
    rows += "48058|부산광역시|또 잘린 줄\n";
    expectRefused({write("부산광역시2.txt", rows)},
                  {"부산광역시2.txt",
                   "건너뛴 줄이 너무 많습니다 (2줄, 1,000줄에 1줄 넘게: "
                   "항목 수가 맞지 않는 줄 2)"});
}

// Each line skipped is counted under its own reason, in the summary and in the refusal of a file
// with too many of them.
TEST_F(ImportRefusal, SkippedLinesAreCountedByTheirRealReasons) {
    // Builds a row with the full number of fields, so that only the value passed in can be what is
    // wrong with it. The code is a good one throughout, since a bad code refuses the file instead
    // of skipping the line.
    auto row = [](const std::string& main, const std::string& lot, const std::string& road) {
        return "48058|부산광역시||해운대구||||1|" + road + "||0|" + main +
               "|0|1|||1|우동||우동|0|" + lot + "|01|0||\n";
    };
    // The two seven-digit cases go over the six-digit limit, one in the lot number and one in the
    // building number. In "1O" the second character is the letter O, not a zero.
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {"48058|부산광역시|잘린 줄\n", "항목 수가 맞지 않는 줄"},
        {row("10", "1234567", "해운대로"), "건물번호나 지번이 6자리를 넘는 줄"},
        {row("1234567", "10", "해운대로"), "건물번호나 지번이 6자리를 넘는 줄"},
        {row("1O", "10", "해운대로"), "건물번호나 지번이 숫자가 아닌 줄"},
        {row("0", "10", "해운대로"), "도로명이나 건물번호가 없는 줄"},
        {row("10", "10", ""), "도로명이나 건물번호가 없는 줄"},
    };
    std::string good = buildingHeading;
    for (int i = 1; i <= 1000; ++i)
        good += building("48058", "부산광역시", "해운대구", "해운대로", i, "우동", i);
    // Each round imports the same province again, so it replaces the round before. Comparing the
    // whole map also shows that no second reason was counted for the line.
    for (const auto& c : cases) {
        const auto summary = importIntoStore(data(), {write("부산광역시.txt", good + c.line)});
        EXPECT_EQ(summary.rowsSkipped, 1) << c.reason;
        EXPECT_EQ(summary.skips, (SkipCounts{{c.reason, 1}})) << c.reason;
    }
    std::string bad = good;
    // All six bad lines in one file: the counts expected below, 1 + 2 + 1 + 2, add up to the 6 in
    // the message.
    for (const auto& c : cases) bad += c.line;
    expectRefused({write("부산광역시.txt", bad)},
                  {"부산광역시.txt: 건너뛴 줄이 너무 많습니다 (6줄, 1,000줄에 1줄 넘게: ",
                   "항목 수가 맞지 않는 줄 1", "건물번호나 지번이 6자리를 넘는 줄 2",
                   "건물번호나 지번이 숫자가 아닌 줄 1", "도로명이나 건물번호가 없는 줄 2"});
}

TEST_F(ImportRefusal, ARefusedImportLeavesTheStoreAsItWasAndNothingTemporary) {
    importSeoul();
    const std::string before = testing::fileBytes(store());
    // The good file goes first: the refusal of the second must not keep the first.
    expectRefused({write("부산광역시.txt", busanFile()), testing::sample2015()}, {"6자리"});
    EXPECT_EQ(testing::fileBytes(store()), before);
    // The list must match exactly, so a journal or half-written file left beside the store fails
    // the test.
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"today-postcodes.sqlite"});
}

TEST_F(ImportRefusal, ACancelLeavesTheStoreAsItWas) {
    importSeoul();
    const std::string before = testing::fileBytes(store());
    // Starts false and is set by the first progress report, so the cancel comes while the import
    // is running and not before it. The options hold only a pointer to it, so it has to outlive
    // the import call.
    std::atomic<bool> cancel{false};
    ImportOptions options;
    options.cancel = &cancel;
    options.progress = [&](const ImportProgress&) { cancel = true; };
    std::string many = buildingHeading;
    for (int i = 1; i <= 20000; ++i)
        many += building("48058", "부산광역시", "해운대구", "해운대로", i, "우동", i);
    EXPECT_THROW(importIntoStore(data(), {write("부산광역시.txt", many)}, options), Cancelled);
    EXPECT_EQ(testing::fileBytes(store()), before);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"today-postcodes.sqlite"});
}

TEST_F(ImportRefusal, AFullDiskLeavesTheStoreAsItWas) {
    importSeoul();
    const std::string before = testing::fileBytes(store());
    std::string many = buildingHeading;
    for (int i = 1; i <= 20000; ++i)
        many += building("48058", "부산광역시", "해운대구", "해운대로", i, "우동", i);
    // Written before the limit is lowered, because the limit holds for every file this process
    // writes, this input included.
    const std::string file = write("부산광역시.txt", many);
    // Writes past 64 KiB fail as on a full disk (EFBIG, the signal ignored).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit
    // applies; the write then fails with an error the import can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays, which lets the process raise the soft
    // limit back afterwards. 64 KiB leaves about 3 bytes for each of the 20,000 rows.
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        importIntoStore(data(), {file});
    } catch (const Failure& f) {
        failed = true;
        EXPECT_EQ(f.code(), failure::fileNotFound) << f.description();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Put back only after the old limit, so that no write in between can meet the small limit with
    // the fatal default action.
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_EQ(testing::fileBytes(store()), before);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"today-postcodes.sqlite"});
}

TEST_F(ImportRefusal, ADamagedStoreIsNotOpened) {
    importSeoul();
    const std::string bytes = testing::fileBytes(store());
    // Only the tail is cut off: the file still begins with a valid SQLite header, so the damage
    // has to be found by more than a look at its first bytes. The text written next fails on the
    // header itself.
    write("data/today-postcodes.sqlite", bytes.substr(0, bytes.size() - 4096));
    EXPECT_THROW(TodayStore::open(data()), Failure);
    write("data/today-postcodes.sqlite",
          "not a database at all, just text that is long enough to look");
    EXPECT_THROW(TodayStore::open(data()), Failure);
}

TEST_F(ImportRefusal, AProvincesFileReplacesThatProvinceAndTheOthersStay) {
    importIntoStore(data(), {zip("zipcode_DB.zip",
                                 {{"서울특별시.txt", testing::fileBytes(testing::sample2023())},
                                  {"부산광역시.txt", busanFile()}})});
    auto store = TodayStore::open(data());
    EXPECT_EQ(store->provinceCount(), 2);
    EXPECT_EQ(store->road({u"부산", u"해운대구", u"", u"해운대로", false, 12, 0}).codeText(),
              "48059");
    EXPECT_EQ(store->road({u"서울", u"강남구", u"", u"개포로17길", false, 9, 3}).codeText(),
              "06303");
    // Lets go of the open store before the next import works on the same file.
    store.reset();

    // Seoul's 2017 rows replace Seoul's 2023 rows; Busan stays.
    importIntoStore(data(), {testing::sample2017()});
    store = TodayStore::open(data());
    EXPECT_EQ(store->provinceCount(), 2);
    EXPECT_EQ(store->road({u"부산", u"해운대구", u"", u"해운대로", false, 12, 0}).codeText(),
              "48059");
    // This address was found above with the 2023 rows. An empty answer now shows that the old rows
    // of the province were dropped and not merged with the new ones.
    EXPECT_EQ(store->road({u"서울", u"강남구", u"", u"개포로17길", false, 9, 3}).column(), "");
    EXPECT_EQ(store->road({u"서울", u"강남구", u"", u"개포로31길", false, 29, 2}).codeText(),
              "06306");
    for (const auto& s : store->sources())
        if (s.name == "서울") EXPECT_EQ(s.rows, 99);
}

TEST_F(ImportRefusal, TheSameProvinceTwiceIsRefused) {
    // Within one import a province may come only once, whereas a later import replaces it. The
    // name expected is that of the second file; the first one's, 서울특별시-5000행.txt, does not contain
    // it.
    expectRefused({testing::sample2023(), testing::sample2017()}, {"서울특별시.txt", "두 번"});
}

}  // namespace
}  // namespace mailora::today
