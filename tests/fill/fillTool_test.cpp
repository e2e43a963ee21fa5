// mailora-fill as a user runs it: a real workbook filled through LibreOffice, read back through a
// Calc host of the test's own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/encoding.h"
#include "sheet/calc/calcHost.h"

namespace mailora::testing {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class FillToolTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "mailora-fill-tests-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder_ = pattern;
    }
    static void TearDownTestSuite() {
        inspector_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A copy of the example list in a folder of its own.
    fs::path exampleCopy(const std::string& folderName) {
        const fs::path folder = folder_ / folderName;
        fs::create_directories(folder);
        const fs::path copy = folder / "recipients.xlsx";
        fs::copy_file(MAILORA_EXAMPLE, copy);
        return copy;
    }

    ToolRun fill(const std::string& arguments) {
        const fs::path out = folder_ / "stdout.txt", err = folder_ / "stderr.txt";
        const std::string command = quoted(MAILORA_FILL) + " " + arguments + " >" +
                                    quoted(out.string()) + " 2>" + quoted(err.string()) +
                                    " </dev/null";
        ToolRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(out);
        run.err = readFile(err);
        return run;
    }

    static calc::CalcHost& inspector() {
        if (!inspector_) inspector_ = std::make_unique<calc::CalcHost>();
        return *inspector_;
    }

    static fs::path folder_;
    static std::unique_ptr<calc::CalcHost> inspector_;
};

fs::path FillToolTest::folder_;
std::unique_ptr<calc::CalcHost> FillToolTest::inspector_;

struct ExpectedRow {
    int row;
    const char* postcode;
    int colour;
    const char* status;
};

// The example list's rows by route and outcome.
const ExpectedRow expectedRows[] = {
    {2, "100-952", 256, ""},       // town
    {7, "100-734", 256, ""},       // apartment block
    {10, "134-883", 256, ""},      // lot number, answered by the local service
    {13, "03172", 256, ""},        // road name, answered by the local service
    {16, "120-600", 256, ""},      // post-office box
    {18, "464-925", 8, "광주시"},  // renamed, with the new name
    {19, "411-848", 8, "8"},       // renamed
    {21, "135-985", 15, "15"},     // second parse
    {22, "", 6, "6"},              // not found
    {23, "", 6, ""},               // road name the service does not know: its mark stays
    {24, "135-574", 15, "15"},     // lot the service does not know: second pass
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
    EXPECT_NE(run.out.find("검색대상 수 :  26\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("미처리 건수 :  3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("검색결과 (검색성공율 : 88.5%)"), std::string::npos) << run.out;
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

TEST_F(FillToolTest, AFailedRunLeavesNoOutputAndKeepsAnExistingOne) {
    const fs::path input = exampleCopy("missing-sheet");
    const fs::path output = input.parent_path() / "out.xlsx";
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

TEST_F(FillToolTest, RefusesWhatItCannotFillBeforeStartingTheOffice) {
    const fs::path input = exampleCopy("usage");
    struct Case {
        std::string arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, "no workbook given"},
        {"--password x " + quoted(input.string()), 2, "never given on the command line"},
        {"-o a.xlsx --in-place " + quoted(input.string()), 2, "exclude each other"},
        {"-o " + quoted((input.parent_path() / "list.csv").string()) + " " + quoted(input.string()),
         2, "must end in .xlsx"},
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

}  // namespace
}  // namespace mailora::testing
