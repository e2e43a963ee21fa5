// mailora-fill as a user runs it: a real workbook filled through LibreOffice, read back through a
// Calc host of the test's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "base/encoding.h"
#include "base/temporaryFolder.h"
#include "sheet/calc/calcHost.h"
#include "sheet/calc/lockFile.h"
#include "sheet/csvFormat.h"
#include "tests/support/flatWorkbook.h"
#include "tests/support/netWait.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unaltered, so two results can be compared for equality. A file that cannot be
// opened gives an empty string, not an error; the process searches below rely on that when a
// process ends between listing /proc and reading it. Reading to the end instead of asking for the
// size also matters there, because /proc files report a size of zero.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes one shell word of s. Within single quotes the shell changes nothing, so only the quote
// itself needs care: it is written as '\'' (close, escaped quote, open again), and a'b becomes
// 'a'\''b'. An empty s gives '', which still counts as an argument; the test of an empty --data
// value needs exactly that.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the built tool through a shell and reads its workbooks back through a Calc host. The folder
// and the host are static, so the tests of one suite share them: a test picks a folder name no
// other test of the suite uses, and closes the workbook it opened before going on. Suites derived
// from this class call the set-up and tear-down again, one suite after the other, and so work in a
// new folder.
class FillToolTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { folder_ = makeTemporaryFolder("mailora-fill-tests"); }
    static void TearDownTestSuite() {
        // The host goes first, as the workbooks it opens lie in the folder removed next. The error
        // code keeps a failed removal from throwing out of the tear-down.
        inspector_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A copy of the example list in a folder of its own.
    fs::path exampleCopy(const std::string& folderName) {
        return copyInto(folderName, MAILORA_EXAMPLE, "recipients.xlsx");
    }

    // A copy of the registered-mail list (tests/fill/makeRegisteredList.py) in a folder of its
    // own.
    fs::path registeredCopy(const std::string& folderName) {
        return copyInto(folderName, MAILORA_REGISTERED_LIST, "registered.xls");
    }

    // Copies without leave to overwrite, so a folder name used twice in a suite throws here
    // instead of mixing two tests. Afterwards the folder holds the copy alone, which is why tests
    // can count the entries beside it: one means nothing was written, two means just the output
    // was added.
    fs::path copyInto(const std::string& folderName, const fs::path& from, const char* name) {
        const fs::path folder = folder_ / folderName;
        fs::create_directories(folder);
        const fs::path copy = folder / name;
        fs::copy_file(from, copy);
        return copy;
    }

    // environment: assignments for env(1) put before the tool.
    ToolRun fill(const std::string& arguments, const std::string& environment = "") {
        // The captured output lies in the suite's folder, not beside the input, so it does not
        // disturb the entry counts. Both files are overwritten by the next run, so they are read
        // before returning, and two calls must not overlap.
        const fs::path out = folder_ / "stdout.txt", err = folder_ / "stderr.txt";
        // The arguments and the environment go into the command line as they are: the caller puts
        // quoted() round its paths, and words such as -u NAME are split by the shell for env.
        // Standard input is /dev/null, so a tool that asked a question would get end of file
        // instead of waiting.
        const std::string command =
            (environment.empty() ? "" : "env " + environment + " ") + quoted(MAILORA_FILL) + " " +
            arguments + " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
        ToolRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(out);
        run.err = readFile(err);
        return run;
    }

    // A workbook made by the test: written flat, then saved by the office as name (.xlsx).
    fs::path madeList(const std::string& folderName, const std::vector<FlatSheet>& sheets,
                      const char* name = "list.xlsx") {
        const fs::path folder = folder_ / folderName;
        fs::create_directories(folder);
        // The flat source is kept outside the list's folder and deleted at the end, so the folder
        // holds just the finished workbook. The extension of name chooses the format: the same
        // function makes the .xls, .ods and .csv lists of later tests. Like copyInto, it expects a
        // folder name that is new in the suite.
        const fs::path flat = folder_ / (folderName + ".fods");
        writeFlatWorkbook(flat, sheets);
        calc::CalcHost& host = inspector();
        host.openWorkbook(flat);
        host.saveWorkbookAs(folder / name);
        host.closeWorkbook();
        fs::remove(flat);
        return folder / name;
    }

    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static calc::CalcHost& inspector() {
        // The office is started at the first use and then kept, so tests that merely check a
        // refusal on a copied file do not pay for it, and the others share one start.
        if (!inspector_) inspector_ = std::make_unique<calc::CalcHost>();
        return *inspector_;
    }

    static fs::path folder_;
    static std::unique_ptr<calc::CalcHost> inspector_;
};

fs::path FillToolTest::folder_;
std::unique_ptr<calc::CalcHost> FillToolTest::inspector_;

// One row of the filled workbook: the postcode is read from column C, the colour from the address
// cell in D, the status from G. Rows without a mark are expected to have the colour 256. The
// colours 6, 8 and 15 can also appear as the status text; row 19 shows this for 8, while row 18
// has the new name in its place.
struct ExpectedRow {
    int row;
    const char* postcode;
    int colour;
    const char* status;
};

// The example list's rows by route and outcome.
const ExpectedRow expectedRows[] = {
    {2, "100-051", 256, ""},       // town: its own record
    {7, "100-734", 256, ""},       // apartment block
    {10, "134-883", 256, ""},      // lot number, answered by the local service
    {13, "03172", 256, ""},        // road name, answered by the local service
    {16, "120-600", 256, ""},      // post-office box
    {18, "464-925", 8, "광주시"},  // renamed, with the new name
    {19, "411-848", 8, "8"},       // renamed
    {21, "135-081", 15, "15"},     // second parse
    {22, "", 6, "6"},              // not found
    {23, "", 6, "6"},              // road name the service does not know: yellow, and says 6
    {24, "135-081", 15, "15"},     // lot the service does not know: second pass
    {25, "", 6, "6"},              // lot not found anywhere
    {26, "110-030", 256, ""},      // postcode already there: skipped
    {27, "100-754", 256, ""},      // postcode 0: searched
    {28, "", 256, ""},             // no address
};

TEST_F(FillToolTest, FillsTheExampleListAndLeavesTheInputAsItWas) {
    const fs::path input = exampleCopy("fill");
    const std::string before = readFile(input);
    const ToolRun run = fill(quoted(input.string()));
    ASSERT_EQ(run.status, 0) << run.err;

    const fs::path output = input.parent_path() / "recipients-filled.xlsx";
    // Of the 26 rows searched 3 stay without a postcode, which fits the three rows marked 6 in the
    // table (22, 23 and 25). That leaves 23, and 23 / 26 = 0.8846 is printed as 88.5%.
    EXPECT_NE(run.out.find("검색대상 수 :  26\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("미처리 건수 :  3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("검색결과 (검색성공률 : 88.5%)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("saved: " + output.string() + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(readFile(input), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(input.parent_path()), fs::directory_iterator()),
              2);

    calc::CalcHost& host = inspector();
    host.openWorkbook(output);
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    for (const ExpectedRow& e : expectedRows) {
        SCOPED_TRACE("row " + std::to_string(e.row));
        EXPECT_EQ(utf16ToUtf8(host.value({'C', e.row})), e.postcode);
        EXPECT_EQ(host.colorIndex({'D', e.row}), e.colour);
        EXPECT_EQ(utf16ToUtf8(host.value({'G', e.row})), e.status);
    }
    EXPECT_EQ(utf16ToUtf8(host.value({'A', 18})), "안채원");
    EXPECT_EQ(utf16ToUtf8(host.value({'E', 7})), "103동 1402호");
    host.closeWorkbook();
}

TEST_F(FillToolTest, APrivateListsFilledCopyIsPrivateToo) {
    const fs::path input = exampleCopy("private");
    ASSERT_EQ(::chmod(input.c_str(), 0600), 0);
    const fs::path output = input.parent_path() / "out.xlsx";
    const ToolRun run = fill("-o " + quoted(output.string()) + " " + quoted(input.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole mode is compared, so an output created with the usual wider permissions fails: the
    // copy holds the same names and addresses as the 0600 input.
    EXPECT_EQ(fs::status(output).permissions(), fs::perms(0600));
}

// An upload form with the required marks, as .xls and .xlsx: kept as it came by default (postcodes
// only, the results on 검색결과, saved in the same format); --mark-form colours it as any list; a
// CSV form cannot be kept, having one sheet.
TEST_F(FillToolTest, AnUploadFormIsKeptAsItCameInItsOwnFormat) {
    // The rows cover three outcomes: row 2 finds its postcode, row 3 names a road that does not
    // exist and ends as status 6, and row 4 uses a district name the book files under another one,
    // which gives a note but no status.
    const std::vector<FlatSheet> form{
        {"업로드",
         {textRow({"* 수취인", "* 우편번호", "* 주소", "상세주소", "전화번호"}),
          textRow({"김민준", "", "서울 중구 회현1가", "", "010-1111-2222"}),
          textRow({"박지훈", "", "서울 없는구 없는로 5", "", "010-3333-4444"}),
          textRow({"정예준", "", "인천광역시 미추홀구 주안동", "", "010-5555-6666"})}}};
    for (const char* name : {"form.xls", "form.xlsx"}) {
        SCOPED_TRACE(name);
        const fs::path input = madeList(std::string("form-") + name, form, name);
        const ToolRun kept = fill(quoted(input.string()));
        ASSERT_EQ(kept.status, 0) << kept.err;
        EXPECT_NE(kept.out.find("검색결과"), std::string::npos) << kept.out;
        const fs::path output =
            input.parent_path() / (input.stem().string() + "-filled" + input.extension().string());
        // An .xls stays an Excel 97 workbook.
        if (input.extension() == ".xls") {
            // These four bytes open the OLE2 container of the old Excel format. An .xlsx is a zip
            // file and begins otherwise, so a workbook merely renamed to .xls is caught.
            EXPECT_EQ(readFile(output).substr(0, 4), "\xD0\xCF\x11\xE0");
        }
        calc::CalcHost& host = inspector();
        host.openWorkbook(output);
        EXPECT_EQ(host.worksheetNames(), (std::vector<Text>{u"업로드", u"검색결과"}));
        ASSERT_TRUE(host.bindWorksheet(u"업로드"));
        EXPECT_EQ(host.value({'B', 2}), u"100-051");
        // The form's own sheet may gain postcodes and nothing else: no status heading in F, still
        // five columns, no fill on the addresses and no comment. What would have been marked there
        // is looked for on 검색결과 below.
        EXPECT_EQ(host.value({'F', 1}), u"");
        EXPECT_EQ(host.usedColumnCount(), 5);
        for (int r = 2; r <= 4; ++r) EXPECT_EQ(host.colorIndex({'C', r}), 256) << r;
        EXPECT_EQ(host.comment({'C', 4}), u"");
        ASSERT_TRUE(host.bindWorksheet(u"검색결과"));
        const std::vector<Text> headings{u"행", u"이름", u"주소", u"상태", u"비고"};
        for (char c = 'A'; c <= 'E'; ++c) EXPECT_EQ(host.value({c, 1}), headings[c - 'A']);
        EXPECT_EQ(host.value({'B', 3}), u"박지훈");
        EXPECT_EQ(host.value({'D', 3}), u"6");
        EXPECT_EQ(host.value({'D', 4}), u"");
        EXPECT_EQ(host.value({'E', 4}), u"2015년 우편번호부에는 남구로 올라 있습니다");
        host.closeWorkbook();

        // The same input is filled a second time, which works because the first run wrote to
        // another file. With --mark-form no sheet is added; instead the status goes into F, the
        // column after the five of the form, and the address in C takes the colour.
        const fs::path markedOut = input.parent_path() / (std::string("marked-") + name);
        const ToolRun marked =
            fill("--mark-form -o " + quoted(markedOut.string()) + " " + quoted(input.string()));
        ASSERT_EQ(marked.status, 0) << marked.err;
        host.openWorkbook(markedOut);
        EXPECT_EQ(host.worksheetNames(), std::vector<Text>{u"업로드"});
        ASSERT_TRUE(host.bindWorksheet(u"업로드"));
        EXPECT_EQ(host.value({'F', 1}), u"상태");
        EXPECT_EQ(host.colorIndex({'C', 3}), 6);
        EXPECT_EQ(host.value({'F', 3}), u"6");
        host.closeWorkbook();
    }
    const fs::path csv = madeList("form-csv", form, "form.csv");
    // Keeping the form needs a second sheet for the results, so asking for it with a CSV file is a
    // usage error, status 2. Without the option the CSV is filled like an ordinary list, and the
    // output tells the user to remove the status column F.
    const ToolRun refused = fill("--keep-form " + quoted(csv.string()));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("a CSV file holds one sheet"), std::string::npos) << refused.err;
    const ToolRun csvRun = fill(quoted(csv.string()));
    ASSERT_EQ(csvRun.status, 0) << csvRun.err;
    EXPECT_NE(csvRun.out.find("upload form; remove the status column F"), std::string::npos)
        << csvRun.out;
}

TEST_F(FillToolTest, AFailedRunLeavesNoOutputAndKeepsAnExistingOne) {
    const fs::path input = exampleCopy("missing-sheet");
    const fs::path output = input.parent_path() / "out.xlsx";
    // The existing output is not even a workbook, so finding the same text afterwards shows that
    // the failed run neither replaced nor emptied it.
    std::ofstream(output) << "previous";
    const ToolRun run =
        fill("--sheet 명단 -o " + quoted(output.string()) + " " + quoted(input.string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("has no sheet \"명단\"; its sheets: \"원본\""), std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(output), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(input.parent_path()), fs::directory_iterator()),
              2);
}

TEST_F(FillToolTest, ItsLinesAreKoreanUnderAKoreanLocaleAndEnglishOtherwise) {
    struct Case {
        const char* environment;
        const char* columns;
        const char* saved;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. LC_ALL is therefore unset in both rows, or
    // the setting of whoever runs the tests would decide, and the second row shows LC_MESSAGES=C
    // winning over a Korean LANG.
    const Case cases[] = {
        {"-u LC_ALL -u LC_MESSAGES LANG=ko_KR.UTF-8", "열: ", "저장: "},
        {"-u LC_ALL LC_MESSAGES=C LANG=ko_KR.UTF-8", "columns: ", "saved: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const fs::path input = exampleCopy(c.columns[0] == 'c' ? "english" : "korean");
        const ToolRun run = fill(quoted(input.string()), c.environment);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with(std::string(c.columns) + "sheet \"원본\": ")) << run.out;
        EXPECT_NE(run.out.find(std::string(c.saved) +
                               (input.parent_path() / "recipients-filled.xlsx").string() + "\n"),
                  std::string::npos)
            << run.out;
    }
}

TEST_F(FillToolTest, RefusesWhatItCannotFillBeforeStartingTheOffice) {
    const fs::path input = exampleCopy("usage");
    struct Case {
        std::string arguments;
        int status;
        const char* message;
    };
    // Status 2 stands for a command line that cannot be used, status 1 for a file that is not
    // there. The message is searched as a substring, so a row fixes the part that names the
    // trouble, not the whole wording.
    const Case cases[] = {
        {"", 2, "no workbook given"},
        {"--password x " + quoted(input.string()), 2, "never given on the command line"},
        {"--bogus " + quoted(input.string()), 2, "Unknown option 'bogus'"},
        {"--data " + quoted("") + " " + quoted(input.string()), 2, "--data needs a value"},
        {"--sheet", 2, "Missing value after '--sheet'"},
        {"-o a.xlsx --in-place " + quoted(input.string()), 2, "exclude each other"},
        {"-o " + quoted((input.parent_path() / "list.txt").string()) + " " + quoted(input.string()),
         2, "must end in .xlsx"},
        {"-o " + quoted((input.parent_path() / "list.csv").string()) + " " + quoted(input.string()),
         2, "a CSV file holds one sheet"},
        {"--heading-row 0 " + quoted(input.string()), 2, "--heading-row takes a row number"},
        {quoted((input.parent_path() / "none.xlsx").string()), 1, "no such file"},
        {"--service ftp://x " + quoted(input.string()), 2, "http://"},
        {"--service http://127.0.0.1:9 " + quoted(input.string()), 2, "--id ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = fill(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(input.parent_path()), fs::directory_iterator()),
              1);
}

// A stand-in service of the test's own on a free port of 127.0.0.1, stopped by the PID it was
// started with.
class Standin {
  public:
    // Starts the service with port 0, which lets the system choose a free port, and learns the
    // port from the first line it prints. Reading that line also makes the constructor wait until
    // the service has announced itself. If the pipe, the start or the line fails, url_ stays
    // empty, and the tests assert on that.
    explicit Standin(const std::vector<std::string>& arguments) {
        int out[2];
        if (::pipe(out) != 0) return;
        std::vector<std::string> args = {MAILORA_STANDIN, "--port", "0"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            // execv wants writable pointers ending in a null pointer. They point into args, which
            // is complete by now; adding to it later could move the strings.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own writing end just before. Otherwise fgets would wait for
        // ever on a child that ended without printing, as the pipe would still have a writer.
        FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        if (lines && std::fgets(line, sizeof line, lines)) {
            const std::string text = line;
            const std::string prefix = "listening on ";
            if (text.starts_with(prefix))
                url_ = text.substr(prefix.size(), text.find('\n') - prefix.size());
        }
        if (lines) std::fclose(lines);
    }
    ~Standin() {
        // A failed pipe or fork leaves -1 here, and kill(-1) would signal every process the user
        // may signal. The wait after the kill collects the child, so it does not stay as a zombie.
        if (pid_ <= 1) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& url() const { return url_; }

  private:
    pid_t pid_ = -1;
    std::string url_;
};

TEST_F(FillToolTest, ADownloadNeverReplacesTheBookWithAnotherOrTheShippedOne) {
    const fs::path input = exampleCopy("download");
    const fs::path data = folder_ / "download-data";
    fs::create_directories(data);
    const fs::path book2013 = fs::path(MAILORA_DATA_DIR) / "book-2013";
    // The 2013 book is copied to a folder the tool may write, and its text is kept in before. That
    // text serves twice: as the book that must survive the first run, and as the one the second
    // run must download.
    fs::copy_file(book2013 / "Addrix.ini", data / "Addrix.ini");
    fs::copy_file(book2013 / "Addrix.txt", data / "Addrix.txt");
    const std::string before = readFile(data / "Addrix.txt");
    const fs::path home = folder_ / "download-home";
    fs::create_directories(home);
    // The user's own data folder lies in the test's folder, never in the home of whoever runs
    // the tests.
    const std::string environment =
        "-u MAILORA_DATA_DIR -u XDG_DATA_HOME -u MAILORA_DOWNLOAD_URL MAILORA_PASSWORD=demo HOME=" +
        quoted(home.string());
    const std::string online = " --id demo --consent -o " +
                               quoted((input.parent_path() / "out.xlsx").string()) + " " +
                               quoted(input.string());
    {
        // The service announces a date that even the server's book does not carry.
        Standin standin({"--data", (fs::path(MAILORA_DATA_DIR) / "book-2015").string(),
                         "--data-date", "2016-01-01"});
        ASSERT_FALSE(standin.url().empty());
        // The server sends its 2015 book but announces a later date, so the download does not
        // match the announcement and is turned down. Status 4 comes back, the 2013 book stays, and
        // the data folder still has its two files, with no partial download beside them.
        const ToolRun run =
            fill("--service " + standin.url() + " --data " + quoted(data.string()) + online,
                 environment);
        EXPECT_EQ(run.status, 4) << run.err;
        EXPECT_NE(run.err.find("was kept"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("the workbook was not changed"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("nothing was changed"), std::string::npos) << run.err;
        EXPECT_TRUE(readFile(data / "Addrix.txt") == before) << "the book was replaced";
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);
    }
    {
        // The shipped book (2015) differs from the service's (2013): the fresh one goes to the
        // user's folder, and the shipped one stays as shipped.
        const fs::path shipped = fs::path(MAILORA_SOURCE_DATA_DIR) / "book" / "Addrix.txt";
        const std::string shippedBefore = readFile(shipped);
        Standin standin({"--data", book2013.string()});
        ASSERT_FALSE(standin.url().empty());
        // No --data this time, and MAILORA_DATA_DIR is unset, so the run starts from the shipped
        // book. With XDG_DATA_HOME unset as well, the user's data folder falls back to
        // .local/share under HOME, where the download is expected.
        const ToolRun run = fill("--service " + standin.url() + online, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(readFile(shipped) == shippedBefore) << "the shipped book was written";
        EXPECT_TRUE(readFile(home / ".local/share/Addrix/Addrix.txt") == before);
    }
}

// The registered-mail list's rows after the run, in its own columns: the postcode in F, the
// address's colour in G, the status in the column the run used.
struct RegisteredRow {
    int row;
    const char* postcode;
    int colour;
    const char* status;
};

// Rows 2, 4, 5 and 6 are searched, which is the count of 4 the test expects; row 3 has a number
// already and row 7 has no address.
const RegisteredRow registeredRows[] = {
    {2, "03172", 256, ""},    // road name: the zero stays in a column of five-digit numbers
    {3, "3172", 256, ""},     // the number already there: skipped, still a number
    {4, "134-883", 256, ""},  // the lot in the detailed address
    {5, "464-925", 8, "광주시"}, {6, "", 6, "6"}, {7, "", 256, ""},  // no address
};

// A layout to run the list with. arguments may be empty, which means the columns are found from
// the headings. status is the letter of the status column, and statusHeading the text expected in
// its row 1: filled when the tool adds the column, empty when the user named a blank one.
struct RegisteredCase {
    const char* name;
    std::string arguments;
    const char* columnsLine;
    char status;
    const char* statusHeading;
};

class RegisteredListTest : public FillToolTest,
                           public ::testing::WithParamInterface<RegisteredCase> {};

TEST_P(RegisteredListTest, FillsTheListInItsOwnColumnsAndLeavesTheInputAsItWas) {
    const RegisteredCase& c = GetParam();
    const fs::path input = registeredCopy(c.name);
    const std::string before = readFile(input);
    // The fixture is an Excel 97 workbook in code page 949: its code page record says 949.
    ASSERT_NE(before.find(std::string("\x42\x00\x02\x00\xb5\x03", 6)), std::string::npos);

    const ToolRun run = fill(c.arguments + " " + quoted(input.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), std::string(c.columnsLine) + "\n");
    EXPECT_NE(run.out.find("검색대상 수 :  4\n"), std::string::npos) << run.out;
    EXPECT_EQ(readFile(input), before);

    calc::CalcHost& host = inspector();
    host.openWorkbook(input.parent_path() / "registered-filled.xls");
    ASSERT_TRUE(host.bindWorksheet(u"등기"));
    for (const RegisteredRow& e : registeredRows) {
        SCOPED_TRACE("row " + std::to_string(e.row));
        EXPECT_EQ(utf16ToUtf8(host.value({'F', e.row})), e.postcode);
        EXPECT_EQ(host.colorIndex({'G', e.row}), e.colour);
        EXPECT_EQ(utf16ToUtf8(host.value({c.status, e.row})), e.status);
        EXPECT_EQ(host.colorIndex({'F', e.row}), 256);
        EXPECT_EQ(utf16ToUtf8(host.value({'A', e.row})), "2500");
    }
    EXPECT_EQ(utf16ToUtf8(host.value({'J', 1})), "문서제목");
    EXPECT_EQ(utf16ToUtf8(host.value({c.status, 1})), c.statusHeading);
    EXPECT_EQ(utf16ToUtf8(host.value({'E', 2})), "김민준");
    EXPECT_EQ(utf16ToUtf8(host.value({'H', 4})), "111-3");
    EXPECT_EQ(utf16ToUtf8(host.value({'I', 7})), "2024-006");
    // For K this is 11 columns, for L 12: the status column has to be the last one in use.
    EXPECT_EQ(host.usedColumnCount(), c.status - 'A' + 1);
    ASSERT_TRUE(host.bindWorksheet(u"안내"));
    EXPECT_EQ(host.usedColumnCount(), 2);
    EXPECT_EQ(utf16ToUtf8(host.value({'B', 2})), "등기 우편 접수 목록");
    host.closeWorkbook();
}

// The list uses A to J. Without arguments the tool therefore adds the status in K; with status=L
// that column is used as it is and gets no heading. The last argument turns name into the test's
// suffix, so a name may hold letters and digits only and must differ from the others; it is also
// the folder name.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RegisteredListTest,
    ::testing::Values(
        RegisteredCase{"detected", "",
                       "columns: sheet \"등기\": name=E title=- postcode=F address=G detail=H "
                       "memo=- status=K (added)",
                       'K', "상태"},
        RegisteredCase{"statusGiven", "--columns status=L --sheet 등기",
                       "columns: sheet \"등기\": name=E title=- postcode=F address=G detail=H "
                       "memo=- status=L",
                       'L', ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillToolTest, AListWhoseColumnsCannotBeToldStopsWithItsHeadingsAndTheWayOut) {
    const fs::path input = registeredCopy("undetected");
    // The sheet 안내 has the headings 항목 and 내용, so no column can be taken as the address. The tool
    // stops with 4 and must say three things: which headings it would have accepted, which ones it
    // found, and how to name the columns by hand. Nothing is saved, so the input stays alone in
    // its folder.
    const ToolRun run = fill("--sheet 안내 " + quoted(input.string()));
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("cannot tell the columns of registered.xls, sheet \"안내\": no address "
                           "heading (주소, 기본주소, 주소1, 도로명주소, 지번주소, 배송지, "
                           "배송지주소, 받는주소, 소재지, address, address1 or addr1)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("headings in row 1: A 항목, B 내용\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("성명 직함 우편번호 주소 상세주소 메모 상태"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--columns postcode=F,address=G,detail=H"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("saved"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(input.parent_path()), fs::directory_iterator()),
              1);
}

// A CSV list as people export it, written by the test in each encoding and separator: a title
// line above headings marked as an upload form marks them, numbers with leading zeros.
struct CsvCase {
    const char* name;
    const char* encoding;  // "utf8", "utf8bom", "cp949", "utf16le", "utf16be"
    char separator;
};

// Writes the lines as a list of the given form. The text is built in UTF-8 first and converted
// whole, so separators and line ends take the target encoding too. A field is quoted when it holds
// the separator or a quote: 3층, 뒤편 is quoted in a comma list and bare in a tab list. The local
// name hides mailora::csvBytes, hence the qualified call.
std::string csvBytes(const CsvCase& c, const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (const auto& fields : lines) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += c.separator;
            const bool quote = fields[i].find(c.separator) != std::string::npos ||
                               fields[i].find('"') != std::string::npos;
            text += quote ? "\"" + fields[i] + "\"" : fields[i];
        }
        text += "\r\n";
    }
    if (std::string_view(c.encoding) == "cp949") return utf16ToCp949(utf8ToUtf16(text));
    if (std::string_view(c.encoding).starts_with("utf16"))
        return mailora::csvBytes(utf8ToUtf16(text), std::string_view(c.encoding) == "utf16le"
                                                        ? CsvEncoding::utf16le
                                                        : CsvEncoding::utf16be);
    return (std::string_view(c.encoding) == "utf8bom" ? "\xEF\xBB\xBF" : "") + text;
}

// Turns a file back into UTF-8 text for comparison. For UTF-16 it also checks that the encoding is
// recognised from the bytes alone, because the decoder is given the detected encoding, not the
// expected one. For UTF-8 the three bytes of the byte order mark are cut off if present, so both
// UTF-8 forms compare alike.
std::string csvText(const CsvCase& c, const std::string& bytes) {
    if (std::string_view(c.encoding) == "cp949") return utf16ToUtf8(cp949ToUtf16(bytes));
    if (std::string_view(c.encoding).starts_with("utf16")) {
        EXPECT_EQ(csvFormatOfBytes(bytes).encoding, std::string_view(c.encoding) == "utf16le"
                                                        ? CsvEncoding::utf16le
                                                        : CsvEncoding::utf16be);
        return utf16ToUtf8(mailora::csvText(bytes, csvFormatOfBytes(bytes).encoding));
    }
    return std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

const std::vector<std::vector<std::string>> csvList = {
    {"2026년 연말 발송 명단"},
    {"번호", "수취인*", "우편번호(6자리)", "(필수)주소", "상세주소 :", "고객번호"},
    {"1", "홍길동", "", "서울 중구 회현1가", "3층, 뒤편", "00123"},
    {"2", "김철수", "", "부산 없는구 없는동", "", "00456"},
    {"3", "이영희", "", "서울 없는구 없는로 5", "", "007"},
    {"4", "박민수", "03172", "서울 종로구 청운동", "", "0"},
};

class CsvListTest : public FillToolTest, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(CsvListTest, FillsTheListAndWritesItBackInItsOwnEncodingAndSeparator) {
    const CsvCase& c = GetParam();
    const fs::path folder = folder_ / (std::string("csv-") + c.name);
    fs::create_directories(folder);
    const fs::path input = folder / "list.csv";
    const std::string before = csvBytes(c, csvList);
    std::ofstream(input, std::ios::binary) << before;

    const ToolRun run = fill(quoted(input.string()));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("columns: sheet \"list\" (headings in row 2): name=B title=- "
                           "postcode=C address=D detail=E memo=- status=G (added)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("검색대상 수 :  3\n"), std::string::npos) << run.out;
    const fs::path output = folder / "list-filled.csv";
    EXPECT_NE(run.out.find("saved: " + output.string() + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("note: a CSV file keeps no colours; the status column G tells each "
                           "row's outcome\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(readFile(input), before);

    const std::string bytes = readFile(output);
    // A UTF-8 byte order mark must be there exactly when the form has one, so adding one to a
    // plain UTF-8 list fails as well as losing one.
    EXPECT_EQ(std::string_view(bytes).starts_with("\xEF\xBB\xBF"),
              std::string_view(c.encoding) == "utf8bom");
    std::vector<std::vector<std::string>> expected = csvList;
    expected[1].push_back("상태");
    expected[2][2] = "100-051";
    expected[2].push_back("15");
    expected[3].push_back("6");
    expected[4].push_back("6");
    expected[5].push_back("");
    std::string text = csvText(c, bytes);
    // The office ends lines with LF; the fields are what counts.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::string want = csvText(c, csvBytes(c, expected));
    want.erase(std::remove(want.begin(), want.end(), '\r'), want.end());
    // The title line gets no separators of its own beyond what the office pads.
    std::istringstream got(text), wanted(want);
    std::string g, w;
    int line = 0;
    while (std::getline(wanted, w)) {
        ++line;
        // Trailing separators are taken off while one line is longer than the other, and no
        // further. The title, a single field, may thus come back padded to seven columns, while a
        // separator both lines have is still compared.
        ASSERT_TRUE(std::getline(got, g)) << "line " << line;
        while (!g.empty() && g.back() == c.separator && g.size() > w.size()) g.pop_back();
        while (!w.empty() && w.back() == c.separator && w.size() > g.size()) w.pop_back();
        EXPECT_EQ(g, w) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CsvListTest,
                         ::testing::Values(CsvCase{"utf8Comma", "utf8", ','},
                                           CsvCase{"utf8BomSemicolon", "utf8bom", ';'},
                                           CsvCase{"cp949Comma", "cp949", ','},
                                           CsvCase{"cp949Tab", "cp949", '\t'},
                                           CsvCase{"utf16leTab", "utf16le", '\t'},
                                           CsvCase{"utf16beComma", "utf16be", ','}),
                         [](const auto& info) { return std::string(info.param.name); });

// A CSV list the office would cut or garble is refused before the run, naming where; the list
// is left as it was and nothing is written.
TEST_F(FillToolTest, ACsvListThatWouldNotComeBackAsItWentIsRefusedBeforeTheRun) {
    const std::string headings = utf16ToUtf8(u"성명,우편번호,주소\n");
    const std::string cp949 = utf16ToCp949(u"홍길동,,서울 종로구 청운동\n");
    const std::string utf8 = utf16ToUtf8(u"김철수,,부산 중구 중앙동\n");
    // One heading line and 1100001 lines of two commas make the 1100002 rows of the message, above
    // the 1048576 rows of a sheet. Each added line takes three bytes, which is what is reserved.
    std::string manyRows = headings;
    manyRows.reserve(manyRows.size() + 1100000 * 3);
    for (int i = 0; i < 1100001; ++i) manyRows += ",,\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"mixedCp949", utf16ToCp949(utf8ToUtf16(headings)) + cp949 + utf8,
         "line 3 is in UTF-8, but line 1 is in CP949"},
        {"mixedUtf8", headings + utf8 + cp949, "line 3 is in CP949, but line 1 is in UTF-8"},
        {"tooLong", manyRows, "the list has 1100002 rows, but a sheet holds 1048576"},
        {"longField", headings + "a,,\"" + std::string(100000, 'x') + "\"\n",
         "cell C2 holds more than 65535 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = folder_ / (std::string("csv-refused-") + c.name);
        fs::create_directories(folder);
        const fs::path input = folder / "list.csv";
        std::ofstream(input, std::ios::binary) << c.bytes;
        // In-place is the harder case, since the input itself is the file that would be written.
        // The empty standard output shows the run had not begun, and the folder listing shows no
        // lock file or half-written copy.
        const ToolRun run = fill("--in-place " + quoted(input.string()));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "the run went ahead";
        EXPECT_EQ(readFile(input), c.bytes);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"list.csv"});
    }
}

// A titled list in a workbook: the rows above its headings stay as they were, with and without
// the columns given; two address columns of one scheme each are one address.
TEST_F(FillToolTest, ATitledListKeepsItsHeadingsWithAndWithoutColumnsGiven) {
    // Row 4 has a road address that does not exist in C and a good lot address in D; row 5 has its
    // address in C alone. Both end with 100-051, so D must be read first and C used when D is
    // empty.
    const fs::path input =
        madeList("titled", {{"명단",
                             {textRow({"거래처 발송 명단"}), textRow({"2026-12-01 현재"}),
                              textRow({"이름", "우편번호", "도로명주소", "지번주소"}),
                              textRow({"홍길동", "", "서울 없는구 없는로 5", "서울 중구 회현1가"}),
                              textRow({"김철수", "", "서울 중구 회현1가", ""})}}});
    for (const std::string& columns :
         {std::string(), std::string("--columns postcode=B,name=A ")}) {
        SCOPED_TRACE(columns);
        const fs::path output = input.parent_path() / "out.xlsx";
        const ToolRun run =
            fill(columns + "-o " + quoted(output.string()) + " " + quoted(input.string()));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("columns: sheet \"명단\" (headings in row 3): name=A title=- "
                               "postcode=B address=D (지번주소), fallback C (도로명주소) detail=- "
                               "memo=- status=E (added)"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("검색대상 수 :  2\n"), std::string::npos) << run.out;
        calc::CalcHost& host = inspector();
        host.openWorkbook(output);
        ASSERT_TRUE(host.bindWorksheet(u"명단"));
        EXPECT_EQ(utf16ToUtf8(host.value({'A', 1})), "거래처 발송 명단");
        EXPECT_EQ(utf16ToUtf8(host.value({'E', 1})), "");
        EXPECT_EQ(utf16ToUtf8(host.value({'B', 3})), "우편번호");
        EXPECT_EQ(host.colorIndex({'D', 3}), 256);
        EXPECT_EQ(utf16ToUtf8(host.value({'E', 3})), "상태");
        EXPECT_EQ(utf16ToUtf8(host.value({'B', 4})), "100-051");
        EXPECT_EQ(utf16ToUtf8(host.value({'B', 5})), "100-051");
        host.closeWorkbook();
        fs::remove(output);
    }
    const ToolRun given =
        fill("--heading-row 2 -o " + quoted((input.parent_path() / "x.xlsx").string()) + " " +
             quoted(input.string()));
    EXPECT_EQ(given.status, 4);
    EXPECT_NE(given.err.find("headings in row 2: A 2026-12-01 현재"), std::string::npos)
        << given.err;
}

// Two columns that both say plain 주소 stay a question; headings that fit no rule say how to
// name them.
TEST_F(FillToolTest, TwoPlainAddressesAndHeadingsOfNoRuleStop) {
    // The colon of 주소 : does not make it another heading, so C and D are equally good and the tool
    // stops. The second workbook has the opposite trouble: 받는곳, 번호 and 위치 match no address rule,
    // so there is no candidate at all.
    const fs::path two =
        madeList("two-addresses", {{"명단",
                                    {textRow({"성명", "우편번호", "주소", "주소 :"}),
                                     textRow({"홍길동", "", "서울 중구 회현1가", "x"})}}});
    const ToolRun twice = fill(quoted(two.string()));
    EXPECT_EQ(twice.status, 4);
    EXPECT_NE(twice.err.find("several headings name the address (C 주소, D 주소 :)"),
              std::string::npos)
        << twice.err;
    const fs::path none = madeList(
        "no-rule",
        {{"명단",
          {textRow({"받는곳", "번호", "위치"}), textRow({"홍길동", "", "서울 중구 회현1가"})}}});
    const ToolRun unknown = fill(quoted(none.string()));
    EXPECT_EQ(unknown.status, 4);
    EXPECT_NE(unknown.err.find("no sheet has an address heading"), std::string::npos)
        << unknown.err;
    EXPECT_NE(unknown.err.find("headings in row 1: A 받는곳, B 번호, C 위치"), std::string::npos)
        << unknown.err;
}

// Lists as other programs leave them: the sender's block above the list, a hidden sheet 원본
// kept beside the visible list, headings below the rows searched for them.
TEST_F(FillToolTest, ASendersBlockAHiddenSourceSheetAndLateHeadingsAreNotTakenForTheList) {
    // Row 1 reads like a heading row too, with 주소 and 우편번호, but it belongs to the sender's own
    // details in row 2. After the empty row 3 the real headings stand in row 4, and the list
    // begins in row 5.
    const std::vector<FlatRow> senderList = {
        textRow({"보내는 사람", "주소", "우편번호", "전화"}),
        textRow({"(주)메일로라", "서울 중구 세종대로 110", "100-744", "02-123-4567"}),
        textRow({}),
        textRow({"성명", "주소", "상세주소", "우편번호"}),
        textRow({"홍길동", "서울 중구 회현1가", "3층", ""}),
        textRow({"김철수", "서울 중구 회현1가", "", ""}),
    };
    // The office shows a hidden first sheet all the same: 원본 is hidden behind the list.
    const fs::path input = madeList(
        "sender",
        {{"목록", senderList},
         {"원본", {textRow({"성명", "우편번호", "주소"}), textRow({"x", "", "y"})}, false, true}});
    const fs::path output = input.parent_path() / "out.xlsx";
    const ToolRun run = fill("-o " + quoted(output.string()) + " " + quoted(input.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("columns: sheet \"목록\" (headings in row 4): name=A title=- "
                           "postcode=D address=B detail=C"),
              std::string::npos)
        << run.out;
    calc::CalcHost& host = inspector();
    host.openWorkbook(output);
    ASSERT_TRUE(host.bindWorksheet(u"목록"));
    // The block, the empty row and the headings are compared cell by cell with what was written.
    // Rows are counted from 1 and the vector from 0; a row shorter than four cells must read as
    // empty there, which covers row 3.
    for (int r = 1; r <= 4; ++r)
        for (char c = 'A'; c <= 'D'; ++c) {
            const auto& cells = senderList[static_cast<size_t>(r - 1)].cells;
            const size_t i = static_cast<size_t>(c - 'A');
            EXPECT_EQ(utf16ToUtf8(host.value({c, r})), i < cells.size() ? cells[i].text : "")
                << c << r;
        }
    EXPECT_EQ(utf16ToUtf8(host.value({'D', 5})), "100-051");
    EXPECT_EQ(utf16ToUtf8(host.value({'D', 6})), "100-051");
    // The hidden sheet has a heading row and an address cell of its own, so it could pass for the
    // list. An empty B2 and D1 show that neither a postcode nor a status heading was written to
    // it.
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    EXPECT_EQ(utf16ToUtf8(host.value({'B', 2})), "");
    EXPECT_EQ(utf16ToUtf8(host.value({'D', 1})), "");
    host.closeWorkbook();

    // Ten note rows push the headings to row 11, one past the rows searched. The message has to
    // name that row for --heading-row, and must not advise naming columns in row 1, where there is
    // just a note.
    std::vector<FlatRow> late;
    for (int r = 1; r <= 10; ++r) late.push_back(textRow({"메모 " + std::to_string(r)}));
    late.push_back(textRow({"성명", "우편번호", "주소"}));
    late.push_back(textRow({"홍길동", "", "서울 중구 회현1가"}));
    const fs::path lateInput = madeList("late", {{"명단", late}});
    const ToolRun stopped = fill(quoted(lateInput.string()));
    EXPECT_EQ(stopped.status, 4);
    EXPECT_NE(stopped.err.find("row 11 reads as a heading row, but headings are looked for in "
                               "rows 1-10 only: give it with --heading-row 11"),
              std::string::npos)
        << stopped.err;
    EXPECT_EQ(stopped.err.find("name the columns in row 1"), std::string::npos) << stopped.err;
}

// A list past Z: orders in A to Z, the recipient in AA to AD, no status column. Its headings are
// read there and the status is added in AE; --columns names columns past Z by their letters; a
// sheet whose columns in use reach XFD is told how to give the status a column, and that works.
TEST_F(FillToolTest, AListPastZIsFilledAndItsColumnsAreNamedByTheirLetters) {
    // Builds a sheet with 26 order columns in A to Z and the list in AA to AD. With
    // toTheLastColumn the heading row is widened to maxSheetColumns and its last cell, XFD, gets
    // text, so no free column is left at the end.
    const auto wideList = [&](const std::string& folder, const char* postcodeHeading,
                              bool toTheLastColumn) {
        FlatRow headings;
        for (ColumnCode c = 'A'; c <= 'Z'; ++c)
            headings.cells.push_back({"주문" + columnName(c), ""});
        for (const char* h : {"성명", postcodeHeading, "주소", "상세주소"})
            headings.cells.push_back({h, ""});
        if (toTheLastColumn) {
            headings.cells.resize(maxSheetColumns);
            headings.cells.back().text = "끝";
        }
        std::vector<FlatRow> rows{headings};
        for (const char* address : {"서울 중구 회현1가", "부산 없는구 없는동"}) {
            FlatRow row = textRow({"A-1"});
            // The row is filled up to 26 cells first, so that the next four land in AA to AD.
            row.cells.resize(26);
            for (const char* text : {"홍길동", "", address, "101호"})
                row.cells.push_back({text, ""});
            rows.push_back(row);
        }
        return madeList(folder, {{"원본", rows}});
    };
    const ColumnCode ab = *columnCode("AB"), ac = *columnCode("AC"), ae = *columnCode("AE");
    // Row 2 is found and row 3 is not: AB3 stays empty, AC3 takes the colour 6 and the status cell
    // holds some text. The status column and its heading are parameters, because a column the user
    // names keeps its own heading, here an empty one.
    const auto expectFilled = [&](const fs::path& out, ColumnCode status, const char* heading) {
        calc::CalcHost& host = inspector();
        host.openWorkbook(out);
        ASSERT_TRUE(host.bindWorksheet(u"원본"));
        EXPECT_EQ(utf16ToUtf8(host.value({ab, 2})), "100-051");
        EXPECT_EQ(utf16ToUtf8(host.value({ab, 3})), "");
        EXPECT_EQ(host.colorIndex({ac, 3}), 6);
        EXPECT_EQ(utf16ToUtf8(host.value({status, 1})), heading);
        EXPECT_FALSE(host.value({status, 3}).empty());
        EXPECT_EQ(utf16ToUtf8(host.value({'A', 2})), "A-1");
        EXPECT_EQ(utf16ToUtf8(host.value({'Z', 1})), "주문Z");
        host.closeWorkbook();
    };

    const fs::path wide = wideList("wide", "우편번호", false);
    const fs::path out = wide.parent_path() / "out.xlsx";
    ToolRun run = fill("-o " + quoted(out.string()) + " " + quoted(wide.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("name=AA title=- postcode=AB address=AC detail=AD memo=- status=AE "
                           "(added)"),
              std::string::npos)
        << run.out;
    expectFilled(out, ae, "상태");

    // A postcode heading of no rule: named by its letters.
    const fs::path numbered = wideList("numbered", "번호", false);
    run = fill(quoted(numbered.string()));
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("AB 번호"), std::string::npos) << run.err;
    const fs::path numberedOut = numbered.parent_path() / "out.xlsx";
    run = fill("--columns postcode=ab -o " + quoted(numberedOut.string()) + " " +
               quoted(numbered.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    expectFilled(numberedOut, ae, "상태");

    // Columns in use to XFD: the advice given works.
    const fs::path full = wideList("full", "우편번호", true);
    run = fill(quoted(full.string()));
    EXPECT_EQ(run.status, 4);
    // The advice is one string for the check of the message and for the next command line, so the
    // test fails if the tool suggests something that does not work.
    const std::string advice = "--columns status=AE";
    EXPECT_NE(run.err.find("no column is left after XFD for the status"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("delete the columns after AD that the list does not use, or name one "
                           "for the status, for example " +
                           advice),
              std::string::npos)
        << run.err;
    const fs::path fullOut = full.parent_path() / "out.xlsx";
    run = fill(advice + " -o " + quoted(fullOut.string()) + " " + quoted(full.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    expectFilled(fullOut, ae, "");
}

TEST_F(FillToolTest, RefusesColumnsItCannotRead) {
    const fs::path input = registeredCopy("bad-columns");
    // XFE is the column after XFD, the last of a sheet, and F1 names a cell, not a column. The
    // last row repeats a role, which is refused instead of letting the second value win.
    const char* cases[][2] = {
        {"--columns zip=F", "role=COLUMN pairs"},
        {"--columns postcode=XFE", "a column of the sheet, A to XFD, or - for none, not \"XFE\""},
        {"--columns postcode=F1", "a column of the sheet, A to XFD, or - for none, not \"F1\""},
        {"--columns postcode=F,postcode=G", "names the postcode twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const ToolRun run = fill(std::string(c[0]) + " " + quoted(input.string()));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c[1]), std::string::npos) << run.err;
    }
}

// The online run as the desktop signs in: the same handshake, and consent as the answer given on
// the command line.
TEST_F(FillToolTest, AnOnlineRunSignsInAndAsksConsent) {
    const fs::path input = exampleCopy("online");
    const QStringList data{QStringLiteral("--data"), QStringLiteral(MAILORA_SHIPPED_BOOK)};
    // Both runs use one service and differ in the added option alone. The password comes from the
    // environment variable set below, which std::system passes on to the tool; it is unset at the
    // end so that later tests do not inherit it.
    const auto online = [&](const StandinProcess& service, const std::string& more) {
        return fill("--service " + quoted(service.url(QString()).toString().toStdString()) +
                    " --id demo --data " + quoted(MAILORA_SHIPPED_BOOK) + " " + more + " -o " +
                    quoted((input.parent_path() / "out.xlsx").string()) + " " +
                    quoted(input.string()));
    };
    ::setenv("MAILORA_PASSWORD", "demo", 1);

    StandinProcess service(data);
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    ToolRun run = online(service, "");
    // Without --consent the question is still printed, but it cannot be answered, so the run ends
    // with 4 before any output exists.
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_NE(run.out.find("서비스를 이용하시겠습니까"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("only with --consent"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(input.parent_path() / "out.xlsx"));

    run = online(service, "--consent");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("검색대상 수 :  26"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(input.parent_path() / "out.xlsx"));
    ::unsetenv("MAILORA_PASSWORD");
}

// A sign-in that fails is named as the desktop's login names it: only no connection at all is
// the internet connection's fault; an error status or unreadable pages are the service's.
TEST_F(FillToolTest, AFailedSignInIsNamedAsTheDesktopNamesIt) {
    const fs::path input = exampleCopy("failed-sign-in");
    const QStringList data{QStringLiteral("--data"), QStringLiteral(MAILORA_SHIPPED_BOOK)};
    struct Case {
        const char* what;
        QStringList standin;  // empty: no service at all
        const char* title;
        const char* says;
        bool networkAdvice;  // "check the internet connection"
    };
    // An empty argument list means that no service is started at all. In the other two rows a
    // service runs and is reachable, so blaming the internet connection would mislead the user,
    // and networkAdvice is false for them.
    const Case cases[] = {
        {"nothing listens", {}, "네트워크 에러", "인터넷 연결을 확인", true},
        // The login and the download server after it both answer HTTP 500.
        {"HTTP 500",
         {QStringLiteral("--error-first"), QStringLiteral("2")},
         "서비스 오류",
         "(HTTP 500)",
         false},
        {"pages without a reply",
         {QStringLiteral("--plain-first"), QStringLiteral("1000")},
         "서비스 응답 오류",
         "페이지를 읽을 수 없습니다",
         false},
    };
    ::setenv("MAILORA_PASSWORD", "demo", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StandinProcess> service;
        if (!c.standin.isEmpty()) {
            service.emplace(data + c.standin);
            ASSERT_TRUE(service->started()) << service->errors().toStdString();
        }
        // The download server, where the handshake turns next, follows the site.
        const std::string site = service ? service->url(QString()).toString().toStdString()
                                         : "http://127.0.0.1:" + std::to_string(closedPort());
        const ToolRun run = fill("--service " + quoted(site) + " --id demo --consent --data " +
                                 quoted(MAILORA_SHIPPED_BOOK) + " -o " +
                                 quoted((input.parent_path() / "out.xlsx").string()) + " " +
                                 quoted(input.string()));
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.title), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("인터넷 연결을 확인") != std::string::npos, c.networkAdvice)
            << run.err;
        EXPECT_NE(run.err.find("cannot reach the service"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(input.parent_path() / "out.xlsx"));
    }
    ::unsetenv("MAILORA_PASSWORD");
}

const std::vector<std::string> templateHeadings{"성명",     "직함", "우편번호", "주소",
                                                "상세주소", "메모", "상태"};

TEST_F(FillToolTest, RowsTheServiceNeverAnswersAreMarkedCountedAndFailTheRun) {
    const fs::path input =
        madeList("unanswered",
                 {{"원본",
                   {textRow(templateHeadings), textRow({"가", "", "", "서울 종로구 세종대로 175"}),
                    textRow({"나", "", "", "서울 종로구 세종대로 209"})}}});
    const fs::path output = input.parent_path() / "out.xlsx";
    ::setenv("MAILORA_PASSWORD", "demo", 1);
    // The last record of every batch comes back with a postcode that is not one.
    StandinProcess service(QStringList{QStringLiteral("--data"),
                                       QStringLiteral(MAILORA_SHIPPED_BOOK),
                                       QStringLiteral("--garble-last")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    // Both rows travel in one batch, so the garbled last record is that of row 3, and row 2 keeps
    // its answer. The run ends with 3, neither success nor plain failure, and still saves the
    // output.
    const ToolRun run =
        fill("--service " + quoted(service.url(QString()).toString().toStdString()) +
             " --id demo --consent --data " + quoted(MAILORA_SHIPPED_BOOK) + " -o " +
             quoted(output.string()) + " " + quoted(input.string()));
    ::unsetenv("MAILORA_PASSWORD");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.out.find("서비스 무응답 :  1  (상태 \"응답없음\")"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("did not answer rows 3; they are marked with the status \"응답없음\""),
              std::string::npos)
        << run.err;
    ASSERT_TRUE(fs::exists(output));
    calc::CalcHost& host = inspector();
    host.openWorkbook(output);
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    EXPECT_EQ(host.value({'C', 2}), u"03172");
    EXPECT_EQ(host.value({'C', 3}), u"");
    EXPECT_EQ(host.value({'G', 3}), u"응답없음");
    // An unanswered row must not look like one searched in vain, which has the colour 6. The
    // comment on the status heading carries the legend of the marks.
    EXPECT_NE(host.colorIndex({'D', 3}), 6);
    EXPECT_NE(host.comment({'G', 1}).find(u"15 : 다시 읽어 찾음"), Text::npos);
    host.closeWorkbook();
}

TEST_F(FillToolTest, AFullReSearchKeepsTheTypedPostcodesAndNotesThoseItChanges) {
    // Three typed postcodes, three outcomes. 100-011 differs from the result 100-051, so it is
    // replaced and the old one kept in a comment; 100-051 is confirmed without a comment; 612-000
    // belongs to an address that is not found, so it stays and the address is coloured. Each of
    // the three counters therefore stands at 1.
    const fs::path input = madeList(
        "all", {{"원본",
                 {textRow(templateHeadings), textRow({"가", "", "100-011", "서울 중구 회현1가"}),
                  textRow({"나", "", "100-051", "서울 중구 회현1가"}),
                  textRow({"다", "", "612-000", "부산 없는구 없는동"})}}});
    const fs::path output = input.parent_path() / "out.xlsx";
    const ToolRun run = fill("--all --data " + quoted(MAILORA_SHIPPED_BOOK) + " -o " +
                             quoted(output.string()) + " " + quoted(input.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("바뀐 우편번호 :  1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("확인된 우편번호 :  1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("미처리 건수 :  1"), std::string::npos) << run.out;
    calc::CalcHost& host = inspector();
    host.openWorkbook(output);
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    EXPECT_EQ(host.value({'C', 2}), u"100-051");
    EXPECT_EQ(host.comment({'C', 2}), u"이전 우편번호: 100-011");
    EXPECT_EQ(host.value({'C', 3}), u"100-051");
    EXPECT_EQ(host.comment({'C', 3}), u"");
    EXPECT_EQ(host.value({'C', 4}), u"612-000");
    EXPECT_EQ(host.colorIndex({'D', 4}), 6);
    host.closeWorkbook();
}

TEST_F(FillToolTest, AListThatAnXlsOutputWouldCutIsRefusedBeforeTheRun) {
    // One heading row, one address and a row repeated 69998 times make 70000 rows, above the 65536
    // of an .xls. The repeated rows hold a name and no address, and they count all the same,
    // because they would be cut off when saving.
    const fs::path input = madeList(
        "long-list", {{"원본",
                       {textRow(templateHeadings), textRow({"이름", "", "", "서울 종로구 청운동"}),
                        textRow({"이름"}, 69998)}}});
    const fs::path output = input.parent_path() / "list-filled.xls";
    const ToolRun run = fill("-o " + quoted(output.string()) + " " + quoted(input.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("sheet \"원본\" uses 70000 rows, but a .xls file holds 65536 rows and "
                           "256 columns: the rest would be cut off; save it as .xlsx instead"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(FillToolTest, ACellThatAnXlsOutputWouldCutIsRefusedBeforeTheRunOnAnySheet) {
    // The long cell is on the sheet 메모, beside the list and not in it, so it is not enough to look
    // at the sheet being filled. 40000 characters exceed the 32767 of an .xls cell.
    const fs::path input = madeList(
        "long-cell",
        {{"원본", {textRow(templateHeadings), textRow({"이름", "", "", "서울 종로구 청운동"})}},
         {"메모", {textRow({"메모"}), textRow({"", std::string(40000, 'x')})}}},
        "list.ods");
    const fs::path output = input.parent_path() / "list-filled.xls";
    const ToolRun run = fill("-o " + quoted(output.string()) + " " + quoted(input.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cell B2 of sheet \"메모\" holds 40000 characters, but a .xls cell "
                           "holds 32767: the rest would be cut off; save it as .xlsx instead"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(FillToolTest, AFormulaAddressColumnIsSearchedToItsLastAddressAndOneShowingNothingSaysSo) {
    // D shows the address of H, down to row 300.
    const auto list = [](int dataRows) {
        FlatSheet sheet{
            "원본",
            {textRow({"성명", "직함", "우편번호", "주소", "상세주소", "메모", "상태", "원주소"})}};
        // Rows 2 to 300 all carry the formula, but only the first dataRows of them have text in H.
        // With list(2) the condition row <= 3 holds for rows 2 and 3; from row 4 on D shows an
        // empty text although the cell is not empty.
        for (int row = 2; row <= 300; ++row) {
            const std::string h = "[.H" + std::to_string(row) + "]";
            const bool data = row <= dataRows + 1;
            FlatRow r = textRow(
                {data ? "이름" : "", "", "", "", "", "", "", data ? "서울 종로구 청운동" : ""});
            // A formula cell is written with the text it shows as well as the formula. For row 5
            // the formula says: show nothing if H5 is empty, else H5.
            r.cells[3] = {data ? "서울 종로구 청운동" : "",
                          "of:=IF(" + h + "=\"\";\"\";" + h + ")"};
            sheet.rows.push_back(r);
        }
        return sheet;
    };
    {
        const fs::path input = madeList("formulas", {list(2)});
        const ToolRun run = fill(quoted(input.string()));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("검색대상 수 :  2\n"), std::string::npos) << run.out;
    }
    {
        const fs::path input = madeList("formulas-only", {list(0)});
        const ToolRun run = fill(quoted(input.string()));
        EXPECT_EQ(run.status, 4);
        EXPECT_NE(run.err.find("nothing to search in list.xlsx: the address column D shows no "
                               "text in rows 2-300 (it holds only formulas or cells that show "
                               "nothing)"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(namesIn(input.parent_path()), std::vector<std::string>{"list.xlsx"});
    }
}

TEST_F(FillToolTest, WorkbooksThatCannotBeFilledAreNamedInTheToolsWords) {
    struct Case {
        const char* name;
        std::function<fs::path()> make;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"damaged",
         [&] {
             const fs::path input = exampleCopy("damaged");
             // Half of a zip file lacks the directory at its end, so it is no longer a readable
             // workbook.
             fs::resize_file(input, fs::file_size(input) / 2);
             return input;
         },
         1, "recipients.xlsx: it is damaged or not a workbook"},
        {"protected sheet",
         [&] {
             return madeList(
                 "protected",
                 {{"원본",
                   {textRow(templateHeadings), textRow({"이름", "", "", "서울 종로구 청운동"})},
                   true}});
         },
         1, "cannot fill list.xlsx: sheet \"원본\" is a protected sheet; remove its protection"},
        {"columns in use to XFD",
         [&] {
             FlatRow headings = textRow({"우편번호", "주소"});
             headings.cells.resize(maxSheetColumns);
             headings.cells.back().text = "끝";
             return madeList("through-xfd", {{"원본", {headings}}});
         },
         4,
         "no column is left after XFD for the status\n  headings in row 1: A 우편번호, B 주소, "
         "XFD 끝\n  the sheet's columns in use go on to XFD: delete the columns after B that the "
         "list does not use, or name one for the status, for example --columns status=C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path input = c.make();
        const ToolRun run = fill(quoted(input.string()));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(".cxx"), std::string::npos) << run.err;
        EXPECT_EQ(namesIn(input.parent_path()).size(), 1u);
    }
}

TEST_F(FillToolTest, ALockedInputIsFilledElsewhereAndInPlaceOnlyWhenItsOwnerIsGone) {
    // Writes the one-line lock file an office leaves beside an open document: owner, login,
    // machine, time and the office's profile folder, ended by a semicolon. The tool's message
    // quotes the owner, the machine and the time from it.
    const auto lockBy = [](const fs::path& input, const std::string& host,
                           const std::string& profile) {
        std::ofstream(calc::lockFileOf(input))
            << "Kim Minsu,kim," << host << ",19.12.2026 09:30," << profile << ";";
    };
    struct Case {
        const char* name;
        const char* host;  // empty: this machine
        bool inPlace;
        int status;
        const char* message;  // on standard error; empty: filled
        bool lockStays;
    };
    const Case cases[] = {
        {"another machine, saved elsewhere", "another-machine", false, 0, "", true},
        {"another machine, in place", "another-machine", true, 1,
         "is open in another program (lock by Kim Minsu on another-machine since 19.12.2026 "
         "09:30); close it there, or save elsewhere with -o",
         true},
        {"this machine, its office gone", "", true, 0, "", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path input = exampleCopy("locked-" + std::to_string(++n));
        // An empty host stands for this machine. The profile belongs to no running office, and its
        // number differs per case, so on this machine the lock counts as left behind.
        lockBy(input, *c.host ? c.host : calc::hostName(),
               "file:///tmp/mailora-office-gone-" + std::to_string(n));
        const std::string before = readFile(input);
        const fs::path output = input.parent_path() / "out.xlsx";
        const ToolRun run =
            fill((c.inPlace ? "--in-place " : "-o " + quoted(output.string()) + " ") +
                 quoted(input.string()));
        EXPECT_EQ(run.status, c.status) << run.err;
        if (*c.message) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        // The lock from another machine stays whether the run succeeds or not, as nobody here can
        // tell if its office still runs. The stale one of this machine is gone after the in-place
        // run.
        EXPECT_EQ(fs::exists(calc::lockFileOf(input)), c.lockStays);
        if (!c.inPlace) {
            EXPECT_EQ(readFile(input), before);
        }
        if (c.status == 0) {
            calc::CalcHost& host = inspector();
            host.openWorkbook(c.inPlace ? input : output);
            ASSERT_TRUE(host.bindWorksheet(u"원본"));
            EXPECT_EQ(utf16ToUtf8(host.value({'C', 2})), "100-051");
            host.closeWorkbook();
        }
    }
}

TEST_F(FillToolTest, AReadOnlyInputIsFilledElsewhereAndNotInPlace) {
    // Root passes over the permission bits, so the in-place run below would succeed and the test
    // would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const fs::path input = exampleCopy("read-only");
    fs::permissions(input, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path output = input.parent_path() / "out.xlsx";
    EXPECT_EQ(fill("-o " + quoted(output.string()) + " " + quoted(input.string())).status, 0);
    const ToolRun run = fill("--in-place " + quoted(input.string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is read-only; save the filled list elsewhere with -o"),
              std::string::npos)
        << run.err;
}

TEST_F(FillToolTest, AnOutputFolderThatCannotBeWrittenIsFoundBeforeTheRun) {
    const fs::path input = exampleCopy("unwritable");
    // No user can create files in /proc, not even root, so the folder is unwritable whoever runs
    // the tests. The empty output shows that this came out before any row was searched.
    const ToolRun run = fill("-o /proc/filled.xlsx " + quoted(input.string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot save /proc/filled.xlsx: cannot write in /proc"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "") << "the run went ahead";
}

TEST_F(FillToolTest, InPlaceThroughASymbolicLinkFillsTheFileItNamesAndKeepsItsMode) {
    const fs::path input = exampleCopy("linked");
    ASSERT_EQ(::chmod(input.c_str(), 0640), 0);
    const fs::path link = input.parent_path() / "link.xlsx";
    // The link holds a bare file name, which is resolved from the folder the link lies in. Saving
    // by renaming a new file over the given path would replace the link itself, so the test wants
    // the link still there, the file behind it filled and the mode 0640 kept.
    fs::create_symlink(input.filename(), link);
    const ToolRun run = fill("--in-place " + quoted(link.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(input).permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn(input.parent_path()),
              (std::vector<std::string>{"link.xlsx", "recipients.xlsx"}));
    calc::CalcHost& host = inspector();
    host.openWorkbook(input);
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    EXPECT_EQ(utf16ToUtf8(host.value({'C', 2})), "100-051");
    host.closeWorkbook();
}

// Whether a process runs whose command line mentions text.
bool processMentions(const std::string& text) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Processes are the entries of /proc whose names are all digits. In cmdline the arguments
        // are separated by null bytes, so text must lie within one argument; the tests search for
        // the path of a private temporary folder.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (readFile(entry.path() / "cmdline").find(text) != std::string::npos) return true;
    }
    return false;
}

// Starts mailora-fill --in-place on input with temporary as its temporary folder (so what it
// leaves there shows) and waits until the office holds the workbook; the tool's id, 0 if it
// did not start.
pid_t startInPlaceFill(const fs::path& input, const fs::path& temporary) {
    const std::string tmpdir = "TMPDIR=" + temporary.string();
    // The new TMPDIR goes in first and an inherited one is left out, so the tool sees one value.
    // envp is filled when env is complete, because its pointers would go stale if the strings
    // moved.
    std::vector<std::string> env{tmpdir};
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("TMPDIR=")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = MAILORA_FILL, inPlace = "--in-place", path = input.string();
    char* argv[] = {program.data(), inPlace.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t tool = 0;
    // The tool is started without a shell, so the id is its own and the signals of the tests reach
    // it and not a shell in between.
    const int started = posix_spawn(&tool, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return 0;
    // The lock file appears once the office has the workbook open, which makes it the sign that
    // the run is under way. After 60 seconds the id is returned all the same, so callers check the
    // lock file themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(calc::lockFileOf(input)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return tool;
}

// The ids of running processes whose command line mentions text.
std::vector<pid_t> processesMentioning(const std::string& text) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (readFile(entry.path() / "cmdline").find(text) == std::string::npos) continue;
        // The state follows the bracketed command name in stat, and Z marks a zombie: it has ended
        // and just waits to be collected, so it is not counted as running.
        const std::string stat = readFile(entry.path() / "stat");
        if (stat.find(") Z") == std::string::npos) found.push_back(std::stoi(name));
    }
    return found;
}

TEST_F(FillToolTest, AKilledRunTakesItsOfficeWithItAndTheNextRunFillsTheList) {
    const fs::path list = madeList(
        "long-killed",
        {{"원본",
          {textRow(templateHeadings), textRow({"이름", "", "", "서울 종로구 청운동"}, 30000)}}});
    const fs::path folder = folder_ / "killed";
    const fs::path temporary = folder / "tmp";
    fs::create_directories(temporary);
    const fs::path input = folder / "list.xlsx";
    fs::copy_file(list, input);
    const pid_t tool = startInPlaceFill(input, temporary);
    ASSERT_GT(tool, 1);
    ASSERT_TRUE(fs::exists(calc::lockFileOf(input)));
    // SIGKILL cannot be caught, so the tool has no chance to close its office; the office has to
    // end by other means. waitpid collects the tool, so that it does not itself linger in /proc.
    ASSERT_EQ(::kill(tool, SIGKILL), 0);
    ASSERT_EQ(::waitpid(tool, nullptr, 0), tool);
    std::vector<pid_t> left = processesMentioning(temporary.string());
    // Waits up to 200 times 50 ms, ten seconds in all, and goes on as soon as no process is left.
    for (int i = 0; i < 200 && !left.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = processesMentioning(temporary.string());
    }
    EXPECT_EQ(left, std::vector<pid_t>{}) << "the office outlived the tool";
    // Processes of the test's own tool, found by its private temporary folder.
    for (const pid_t pid : left)
        if (pid > 1) ::kill(pid, SIGKILL);
    // The killed run may have left the lock file beside the list. Its office is gone, so an
    // in-place run must not take the list for one in use.
    const ToolRun next = fill("--in-place " + quoted(input.string()));
    EXPECT_EQ(next.status, 0) << next.err;
}

TEST_F(FillToolTest, AnInterruptedRunEndsItsOfficeAndLeavesNothingBehind) {
    const fs::path list = madeList(
        "long",
        {{"원본",
          {textRow(templateHeadings), textRow({"이름", "", "", "서울 종로구 청운동"}, 30000)}}});
    // The expected status is 128 plus the signal number, as shells report it: 128 + 2 = 130 for
    // SIGINT, 128 + 15 = 143 for SIGTERM, 128 + 1 = 129 for SIGHUP.
    const std::pair<int, int> signals[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& [signal, status] : signals) {
        SCOPED_TRACE(signal);
        const fs::path folder = folder_ / ("interrupted-" + std::to_string(signal));
        const fs::path temporary = folder / "tmp";
        fs::create_directories(temporary);
        const fs::path input = folder / "list.xlsx";
        fs::copy_file(list, input);
        const std::string before = readFile(input);

        const pid_t tool = startInPlaceFill(input, temporary);
        ASSERT_GT(tool, 1);
        ASSERT_TRUE(fs::exists(calc::lockFileOf(input)));
        ASSERT_EQ(::kill(tool, signal), 0);
        int result = 0;
        ASSERT_EQ(::waitpid(tool, &result, 0), tool);
        // The tool has to end by exit, not die of the signal, for only then has it had the chance
        // to clean up.
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), status);
        // The lock file is gone and the temporary folder is empty. The input is byte for byte as
        // before, so the interrupted in-place run has changed nothing in it.
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"list.xlsx", "tmp"}));
        EXPECT_EQ(namesIn(temporary), std::vector<std::string>{});
        EXPECT_EQ(readFile(input), before);
        EXPECT_FALSE(processMentions(temporary.string())) << "the office still runs";
    }
}

}  // namespace
}  // namespace mailora::testing
