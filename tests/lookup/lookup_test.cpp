// mailora-lookup on the real book: real addresses of every route give the postcodes of their
// book records; bad input is reported, never a crash.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/temporaryFolder.h"
#include "tests/support/officialSamples.h"
#include "today/storeImport.h"
#include "tools/lookup/lookupTool.h"

namespace mailora::testing {
namespace {

// Status 0 means the run went through, 1 that an input line could not be read, and 2 that the tool
// could not work at all: wrong usage, an unusable book or an input that cannot be opened.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the tool inside the test process, with strings for its streams. The program name goes in
// before the pointers are taken, because inserting into args afterwards would move the strings
// they point to.
ToolRun runTool(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), "mailora-lookup");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = runLookupTool(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

const std::string kBook = std::string(MAILORA_DATA_DIR) + "/book-2015";

// A result has five columns parted by tabs, and an empty column keeps its tab. The routes road and
// lot leave the postcode empty and hand on a request built from the address instead. The last
// address finds no postcode and has only its mark and status.
TEST(LookupTool, RealAddressesOfEveryRoute) {
    struct Case {
        const char* address;
        const char* expected;  // route, postcode, mark, status, request
    } cases[] = {
        {"서울 종로구 청운동", "local\t110-030\t\t\t"},
        {"대구 달성군 옥포면 기세리", "local\t711-843\t\t\t"},
        {"강원 평창군 대화면 하안미3리", "local\t232-913\t\t\t"},
        {"세종 가람동", "local\t339-001\t\t\t"},
        {"서울 중구 신당동 한진그랑빌아파트 103동", "local\t100-734\t\t\t"},
        {"서울 중구 약수동 남산타운아파트 5동 101호", "local\t100-754\t\t\t"},
        {"서울 서대문우체국 사서함", "box\t120-600\t\t\t"},
        {"서울 종로구 세종대로 175", "road\t\t\t\t0|서울|종로구||세종대로|175|||"},
        {"서울 강동구 성내1동 111-3", "lot\t\t\t\t0|서울|강동구|성내1동||111|3|0|7"},
        // Read again by the second parse, and renamed: 일산구 was divided.
        {"경기도 고양시 일산구 주엽동", "local\t411-848\t8\t8\t"},
        {"경기 광주군 오포읍 신현리", "local\t464-925\t8\t광주시\t"},
        {"부산 없는구 없는동", "local\t\t6\t6\t"},
    };
    std::string input;
    for (const Case& c : cases) input += std::string(c.address) + "\n";
    ToolRun r = runTool({"--data", kBook}, input + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(out[i], cases[i].expected) << cases[i].address;
    EXPECT_EQ(out.back(), "");  // an empty line gives an empty result line
}

TEST(LookupTool, TokensAndTabSeparatedDetail) {
    // A tab in the input parts the address from its detail, and the carriage return before the
    // newline must not end up in the last token, 103. The option --tokens adds a sixth column.
    ToolRun r =
        runTool({"--data", kBook, "--tokens"}, "서울 중구 신당동\t한진그랑빌아파트 103동\r\n");
    EXPECT_EQ(r.out, "local\t100-734\t\t\t\t중구^신당|서울|한진그랑빌아파트||||103\n");
}

// A line that is not UTF-8 gives an empty result line, so results still stand opposite their
// input, and the run goes on to the next address. The status becomes 1 and the message names the
// source and the line.
TEST(LookupTool, BadInputIsReportedNotFatal) {
    ToolRun r = runTool({"--data", kBook}, "서울 종로구 청운동\n\xff\xfe broken\n세종 가람동\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out),
              (std::vector<std::string>{"local\t110-030\t\t\t", "", "local\t339-001\t\t\t"}));
    EXPECT_NE(r.err.find("<stdin>:2: text is not valid UTF-8"), std::string::npos) << r.err;

    ToolRun noBook = runTool({"--data", "/nonexistent-mailora-book"}, "서울\n");
    EXPECT_EQ(noBook.status, 2);
    EXPECT_NE(noBook.err.find("cannot use the postcode book"), std::string::npos);
    EXPECT_EQ(runTool({"--data", kBook, "/nonexistent-file"}, "").status, 2);
    EXPECT_EQ(runTool({"--bogus"}, "").status, 2);
}

// A fresh data folder holding a copy of the real district index, removed at the end.
class DataFolder {
  public:
    // Two random numbers in the name keep runs at the same time apart. Only the index is copied; a
    // test that needs Addrix.txt has to write it.
    DataFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("mailora-lookup-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        std::filesystem::copy_file(kBook + "/Addrix.ini", path_ / "Addrix.ini");
    }
    // The overload with an error code reports a failed removal without throwing, which matters in
    // a destructor. The folder goes with the object, so pass it by reference and do not copy it.
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    void write(const char* name, const std::string& bytes) const {
        std::filesystem::remove(path_ / name);
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    // The copied file has to go first, since a folder cannot be made under the name of an existing
    // file.
    void makeFolder(const char* name) const {
        std::filesystem::remove(path_ / name);
        std::filesystem::create_directory(path_ / name);
    }

  private:
    std::filesystem::path path_;
};

TEST(LookupTool, UnreadableOrDamagedBooksEndWithTheBookMessage) {
    const std::string header = "2015.07^2015-07-01\r\n";
    struct Case {
        const char* what;
        std::function<void(const DataFolder&)> prepare;
        std::string problem;  // after "<folder>/"
    } cases[] = {
        {"book is a folder", [](const DataFolder& d) { d.makeFolder("Addrix.txt"); },
         "Addrix.txt is a folder, not a file"},
        {"index is a folder",
         [&](const DataFolder& d) {
             d.write("Addrix.txt", header + "100-011^\xBC\xAD\xBF\xEF^\r\nADDRIX\r\n");
             d.makeFolder("Addrix.ini");
         },
         "Addrix.ini is a folder, not a file"},
        {"UTF-8 book",
         [&](const DataFolder& d) {
             d.write("Addrix.txt", header + "100-011^서울^중구^충무로1가^^^^\r\nADDRIX\r\n");
         },
         "Addrix.txt line 2 is not code page 949 text"},
        {"random bytes",
         [](const DataFolder& d) {
             // The length is given because the bytes include a zero, at which a conversion from a
             // plain literal would stop.
             d.write("Addrix.txt",
                     std::string("\x13\xF7\x81\x00\xFE\r\n\xC8\x2A\x9F\r\nADDRIX", 17));
         },
         "Addrix.txt line 1 is not code page 949 text"},
        {"marker only", [&](const DataFolder& d) { d.write("Addrix.txt", header + "ADDRIX\r\n"); },
         "Addrix.txt has no record before its end-marker line"},
    };
    for (const Case& c : cases) {
        DataFolder data;
        c.prepare(data);
        ToolRun r = runTool({"--data", data.str()}, "서울 종로구 청운동\n");
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(
            r.err.find("mailora-lookup: cannot use the postcode book in " + data.str() + ": "),
            std::string::npos)
            << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(data.str() + "/" + c.problem), std::string::npos)
            << c.what << ": " << r.err;
    }
}

TEST(LookupTool, TooLittleMemoryIsAClearErrorNotAnAbort) {
    // 70 MB of address space: the program and its libraries (Qt Core with ICU) load, the book
    // and its index do not fit beside them.
    const std::string command = "ulimit -v 70000; exec '" + std::string(MAILORA_LOOKUP_TOOL) +
                                "' --data '" + kBook + "' </dev/null 2>&1";
    // The limit is set in the shell that popen starts, so it binds the tool and not the test.
    // Through exec the tool takes that shell's place, so pclose reports the tool's own end, and
    // 2>&1 brings its messages into the pipe.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    // The exit status has a meaning only after a normal exit; an abort on a failed allocation
    // would show up here as a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_EQ(output,
              "mailora-lookup: out of memory (the postcode book and its index need about 25 MB)\n");
}

TEST(LookupTool, AnInputFileThatIsAFolderIsAnError) {
    DataFolder folder;
    ToolRun r = runTool({"--data", kBook, folder.str()}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "mailora-lookup: " + folder.str() + " is a folder, not a file\n");
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

TEST(LookupTool, CandidatesOfEachLineThenAnEmptyLine) {
    ToolRun r = runTool({"--data", kBook, "--candidates=2"},
                        "신사동 665\n\n서울 중구 신당동\t한진그랑빌아파트 103동\n없는말\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Four input lines give four blocks, each closed by an empty line: two candidates, none, two,
    // none. An empty or unknown address is thus still visible as a block of its own. The limit of
    // 2 holds for each input line by itself.
    EXPECT_EQ(r.out,
              "135-897\t서울 강남구 신사동 651∼666\t읍면동 번지\n"
              "122-080\t서울 은평구 신사동\t읍면동\n"
              "\n"
              "\n"
              "100-734\t서울 중구 신당5동 한진그랑빌아파트(102∼104동)\t시도 시군구 행정동 건물 "
              "아파트동\n"
              "100-450\t서울 중구 신당동\t시도 시군구 읍면동\n"
              "\n"
              "\n");

    // Ten by default; a bare --candidates leaves the file after it a file.
    ToolRun ten = runTool({"--data", kBook, "--candidates"}, "신사동\n");
    EXPECT_EQ(lines(ten.out).size(), 11u);
    EXPECT_EQ(lines(ten.out).back(), "");
}

// A data folder with the book and a store of today's postcodes made from the real sample.
class LookupWithTodayStore : public ::testing::Test {
  protected:
    // Links to the book's files save copying them, while the store is written beside the links and
    // not into the real data. Removing the folder later deletes the links and does not follow
    // them.
    void SetUp() override {
        folder_ = makeTemporaryFolder("lookup-today").string();
        for (const char* name : {"Addrix.txt", "Addrix.ini"})
            std::filesystem::create_symlink(kBook + "/" + name, folder_ + "/" + name);
        today::importIntoStore(folder_, {seoulSample2023()});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Like runTool, but also hands over the folders the tool uses when --data is absent: the real
    // book, and storeFolder for the store.
    ToolRun run(std::vector<std::string> args, const std::string& input,
                const std::string& storeFolder) {
        args.insert(args.begin(), "mailora-lookup");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = runLookupTool(static_cast<int>(argv.size()), argv.data(), in, out, err,
                                         kBook, storeFolder);
        return {status, out.str(), err.str()};
    }

    std::string folder_;
};

TEST_F(LookupWithTodayStore, CandidatesListTodaysCodesOfTheRoadBeforeTheBooks) {
    const std::string input = "서울 강남구 논현로8길 24\n서울 종로구 청운동\n";
    const ToolRun r = run({"--data", folder_, "--candidates=2"}, input, {});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = lines(r.out);
    ASSERT_GE(got.size(), 4u) << r.out;
    EXPECT_TRUE(got[0].starts_with("06314\t서울특별시 강남구 논현로8길 ")) << got[0];
    EXPECT_TRUE(got[0].ends_with(" (5자리)\t시도 시군구 도로명 건물번호")) << got[0];
    EXPECT_TRUE(got[1].ends_with("(5자리)\t시도 시군구 도로명")) << got[1];
    // Then the book's two, 6-digit; a place the store does not hold has the book's only.
    const ToolRun book = runTool({"--data", kBook, "--candidates=2"}, input);
    const std::vector<std::string> bookLines = lines(book.out);
    ASSERT_EQ(bookLines.size(), 5u) << book.out;
    // The limit of 2 holds for the store and the book separately. Past today's two lines the
    // output must be the book's own five: two candidates and an empty line for the first address,
    // one candidate and an empty line for the second.
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()),
              std::vector<std::string>(bookLines.begin(), bookLines.end()));

    // Without --data the store is the data folder's, also when the book is another folder's.
    EXPECT_EQ(run({"--candidates=2"}, input, folder_).out, r.out);
}

TEST_F(LookupWithTodayStore, ADamagedStoreIsNamedAndTheBookStillAnswers) {
    const std::string store = today::storePath(folder_);
    // Cutting the file short leaves a store that exists but cannot be used. The tool then reports
    // it, keeps status 0 and answers from the book alone.
    std::filesystem::resize_file(store, 4096);
    const ToolRun r = run({"--data", folder_, "--candidates=2"}, "서울 종로구 청운동\n", {});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("cannot use the store of today's postcodes in " + folder_),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, runTool({"--data", kBook, "--candidates=2"}, "서울 종로구 청운동\n").out);
}

TEST(LookupTool, UsageErrorsGoToStandardErrorWithStatusTwo) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--data"},
             {"--candidates=0"},
             {"--candidates=x"},
             {"--candidates=1001"},
             {"-q"},
         }) {
        // 0 and 1001 are refused as out of range, x as no number, and --data because its value is
        // missing. Nothing may go to standard output, where a caller would take it for results.
        ToolRun r = runTool(args, "");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_TRUE(r.err.starts_with("mailora-lookup: ")) << r.err;
        EXPECT_NE(r.err.find("usage: mailora-lookup"), std::string::npos) << r.err;
    }
    for (const char* help : {"--help", "-h"}) {
        ToolRun r = runTool({help}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with("Usage: mailora-lookup [--data DIR] [--tokens]")) << r.out;
        EXPECT_EQ(r.err, "");
    }
    // After "--" every argument is a file.
    ToolRun r = runTool({"--data", kBook, "--", "--tokens"}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "mailora-lookup: cannot open --tokens\n");
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

// A copy of the book with a store of today's codes made from Korea Post's 2023 sample beside it.
class LookupWithToday : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = makeTemporaryFolder("lookup-today");
        // copy_file takes plain files only, so a folder inside the book folder would make this
        // throw.
        for (const auto& e : std::filesystem::directory_iterator(kBook))
            std::filesystem::copy_file(e.path(), folder_ / e.path().filename());
        today::importIntoStore(folder_.string(), {seoulSample2023()});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

// The first three lines are one building, given by road with a flat number, by lot and by another
// dong name; all lead to the same code and road address. The last two keep the routes local and
// lot, and the column that --road adds stays empty for them.
TEST_F(LookupWithToday, TheStoresAnswerIsRouteTodayWithItsCode) {
    const ToolRun run = runTool({"--data", folder_.string(), "--road"},
                                "서울 강남구 개포로17길 9-3, 201호\n"
                                "서울특별시 강남구 개포동 1245-5번지\n"
                                "서울 강남구 개포4동 1245-5\n"
                                "서울 종로구 청운동\n"
                                "서울 강동구 성내1동 111-3\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string road = "\t서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)";
    EXPECT_EQ(lines(run.out), (std::vector<std::string>{
                                  "today\t06303\t\t\t" + road,
                                  "today\t06303\t\t\t" + road,
                                  "today\t06303\t\t\t" + road,
                                  "local\t110-030\t\t\t\t",
                                  "lot\t\t\t\t0|서울|강동구|성내1동||111|3|0|7\t",
                              }));
}

TEST_F(LookupWithToday, AKeyOfTwoCodesGoesOnAsWithoutAStore) {
    // 논현동 279-67 holds buildings of two codes in the sample.
    const ToolRun with = runTool({"--data", folder_.string()}, "서울 강남구 논현동 279-67\n");
    // The book alone sets the expected answer: a key with two codes cannot settle on one, so the
    // store must not answer. The route check after it shows that both runs really reached lot and
    // did not just fail alike.
    const ToolRun without = runTool({"--data", kBook}, "서울 강남구 논현동 279-67\n");
    EXPECT_EQ(with.out, without.out);
    EXPECT_TRUE(with.out.starts_with("lot\t")) << with.out;
}

}  // namespace
}  // namespace mailora::testing
