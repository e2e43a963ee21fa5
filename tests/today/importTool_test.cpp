// mailora-import as a user runs it: its exit statuses, the summary and progress lines, a refused
// file leaving the store as it was, and the data folder the store goes to.
#include <sys/time.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <map>

#include "tests/today/todayFixture.h"
#include "today/storeImport.h"

namespace mailora::today {
namespace {

using testing::building;
using testing::buildingHeading;
using testing::ScratchFolder;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

class ImportTool : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        environment_ = {{"HOME", path("home")},
                        {"XDG_DATA_HOME", path("xdg")},
                        {"MAILORA_CONFIG_DIR", path("config")},
                        {"LC_ALL", "C.UTF-8"}};
    }

    // Runs the program with args (quoted here) in a clean environment plus environment_.
    ToolRun run(const std::vector<std::string>& args) {
        std::string command = "env -i PATH=/usr/bin:/bin";
        for (const auto& [name, value] : environment_) command += " " + name + "=" + quoted(value);
        command += " " + quoted(MAILORA_IMPORT_PROGRAM);
        for (const auto& a : args) command += " " + quoted(a);
        command += " >" + quoted(path("out")) + " 2>" + quoted(path("err")) + " </dev/null";
        const int raw = std::system(command.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = testing::fileBytes(path("out"));
        r.err = testing::fileBytes(path("err"));
        return r;
    }

    std::string busanFile(int buildings, const std::string& extra = {}) {
        std::string rows = buildingHeading;
        for (int i = 1; i <= buildings; ++i)
            rows += building("48058", "부산광역시", "해운대구", "해운대로", i, "우동", i);
        return write("부산광역시.txt", rows + extra);
    }

    std::map<std::string, std::string> environment_;
};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(ImportTool, ExitStatusTellsImportedRefusedAndUsageErrors) {
    const std::string good = testing::sample2023();
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;  // a part of standard error, or of standard output for status 0
    } cases[] = {
        {{}, 2, "missing FILE"},
        {{"--frobnicate", good}, 2, "frobnicate"},
        {{"--data=", good}, 2, "--data needs a folder"},
        {{"--data"}, 2, "--data"},
        {{"--help"}, 0, "Exit status:"},
        {{"--version"}, 0, "mailora-import "},
        {{"--data", data(), good}, 0, "우편번호 자료를 가져왔습니다"},
        {{"--data", data(), testing::sample2015()}, 1, "6자리 우편번호 자료는 이미 들어 있습니다"},
        {{"--data", data(), path("nothing.txt")}, 1, "nothing.txt"},
        {{"--data", data(), path("notes.txt")}, 1, "notes.txt"},
    };
    write("notes.txt", "장보기 목록\n우유\n");
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.out << r.err;
        EXPECT_TRUE(holds(c.status == 0 ? r.out : r.err, c.says)) << line << "\n" << r.out << r.err;
        if (c.status == 2) EXPECT_TRUE(holds(r.err, "usage: mailora-import")) << r.err;
        if (c.status == 1) EXPECT_TRUE(holds(r.err, "우편번호 자료는 그대로입니다")) << r.err;
    }
}

TEST_F(ImportTool, SummaryCountsProvincesBuildingsRoadsAndSkippedLines) {
    ToolRun r = run({"--data", data(), testing::sample2023()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("우편번호 자료를 가져왔습니다: " + storePath(data()) + "\n"))
        << r.out;
    for (const char* line :
         {"\n  서울특별시 ", " 4,999줄 (", "\n가져온 파일 : 1개, 저장된 시도 : 1개\n",
          "\n건물 : 4,999\n", "\n도로 : 202\n", "\n도로명 범위 : 0\n", "\n지번 범위 : 0\n",
          "\n우편번호가 둘 이상인 주소(N) : 도로명 0, 지번 3\n", "\n건너뛴 줄 : 0\n"})
        EXPECT_TRUE(holds(r.out, line)) << line << " not in\n" << r.out;
    // Progress goes to standard error: a line a file read (no counter off a terminal).
    EXPECT_TRUE(holds(r.err, "1/1 ")) << r.err;
    EXPECT_TRUE(holds(r.err, "(서울특별시): 4,999줄 읽음\n")) << r.err;
    EXPECT_FALSE(holds(r.err, "\r")) << r.err;

    // A second province joins the first; a line of the wrong shape is skipped and counted.
    r = run({"--data", data(), busanFile(1000, "48058|부산광역시|잘린 줄\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"가져온 파일 : 1개, 저장된 시도 : 2개\n", "\n건물 : 1,000\n",
                             "\n건너뛴 줄 : 1\n", "\n  항목 수가 맞지 않는 줄 : 1\n"})
        EXPECT_TRUE(holds(r.out, line)) << line << " not in\n" << r.out;
}

// A file whose name gives no date (the building files in zipcode_DB.zip, whose rows have no date
// column either) is dated by its modification time, and the summary says so.
TEST_F(ImportTool, ADateTakenFromTheFileTimeIsSaidSo) {
    const std::string sample = testing::fileBytes(testing::sample2023());
    const std::string undated = write("서울특별시.txt", sample);
    std::tm noon{};
    noon.tm_year = 2027 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = 4;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&noon), 0}, {std::mktime(&noon), 0}};
    ASSERT_EQ(::utimes(undated.c_str(), times), 0);
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {undated, "\n  서울특별시 2027-01-04 (파일 시각) 4,999줄 ("},
        {zip("zipcode_DB.zip", {{"서울특별시.txt", sample}}), " (파일 시각) 4,999줄 ("},
        {write("20231205_서울특별시.txt", sample), "\n  서울특별시 2023-12-05 4,999줄 ("},
    };
    for (const auto& c : cases) {
        const ToolRun r = run({"--data", data(), c.file});
        ASSERT_EQ(r.status, 0) << c.file << "\n" << r.err;
        EXPECT_TRUE(holds(r.out, c.says)) << c.says << " not in\n" << r.out;
    }
}

// A store that cannot be written is told in Korean, what went wrong and that nothing changed;
// the system's own words follow behind the sentence.
TEST_F(ImportTool, AFailureIsToldInKoreanWithTheStoreKept) {
    write("plain", "x");
    const ToolRun r = run({"--data", path("plain/data"), testing::sample2023()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.starts_with("mailora-import: 자료 폴더나 파일을 쓸 수 없어 우편번호 자료를 "
                          "저장하지 못했습니다 (오류 53): cannot create the data folder "))
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\n우편번호 자료는 그대로입니다.\n")) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(ImportTool, ARefusedFileLeavesTheStoreAsItWas) {
    ASSERT_EQ(run({"--data", data(), testing::sample2023()}).status, 0);
    const std::string before = testing::fileBytes(storePath(data()));
    // The good file first: the refusal of the second must not keep it.
    const ToolRun r = run({"--data", data(), busanFile(10), testing::sample2015()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds(r.err, "20150710_서울특별시.txt")) << r.err;
    EXPECT_TRUE(holds(r.err, "우편번호 자료는 그대로입니다.")) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(testing::fileBytes(storePath(data())), before);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"today-postcodes.sqlite"});
}

TEST_F(ImportTool, TheStoreGoesToTheDataFolderInTheOneOrder) {
    const struct {
        bool option, variable;
        const char* folder;  // under the scratch folder
    } cases[] = {
        {true, true, "given"},
        {false, true, "variable"},
        {false, false, "xdg/Addrix"},
    };
    for (const auto& c : cases) {
        environment_.erase("MAILORA_DATA_DIR");
        if (c.variable) environment_["MAILORA_DATA_DIR"] = path("variable");
        std::vector<std::string> args;
        if (c.option) args = {"--data", path("given")};
        args.push_back(testing::sample2023());
        const ToolRun r = run(args);
        const std::string expected = storePath(path(c.folder));
        EXPECT_EQ(r.status, 0) << c.folder << "\n" << r.err;
        EXPECT_TRUE(r.out.starts_with("우편번호 자료를 가져왔습니다: " + expected + "\n"))
            << c.folder << "\n"
            << r.out;
        EXPECT_FALSE(testing::fileBytes(expected).empty()) << expected;
        ASSERT_EQ(std::system(("rm -rf " + quoted(path("given")) + " " + quoted(path("variable")) +
                               " " + quoted(path("xdg")))
                                  .c_str()),
                  0);
    }
}

}  // namespace
}  // namespace mailora::today
