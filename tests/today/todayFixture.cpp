/*
 * Builds the inputs of the store's tests and reads files back for comparison. The scratch folder
 * is made before each test and removed after it; plain files and zips go directly into it, while
 * the store's data lives in a subfolder. The row makers return single lines of text, which a test
 * joins after a heading and then writes out or zips. The reader of building rows splits real files
 * by simple rules of its own, so tests can compare the store with it.
 */
#include "tests/today/todayFixture.h"

#include <zip.h>

#include <dirent.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/encoding.h"
#include "base/temporaryFolder.h"
#include "tests/support/officialSamples.h"

namespace mailora::today::testing {

std::string samplePath(const std::string& relative) {
    return mailora::testing::officialSample(relative);
}
std::string sample2023() {
    return mailora::testing::seoulSample2023();
}
std::string sample2017() {
    return mailora::testing::seoulSample2017();
}
std::string sample2015() {
    return mailora::testing::seoulSample2015();
}

void ScratchFolder::SetUp() {
    folder_ = makeTemporaryFolder("today-test").string();
}

// The error code form does not throw, so a failed removal is reported as a failure of the test
// with its reason. A fixture's store member is destroyed only after this runs; POSIX allows files
// that are still open to be removed.
void ScratchFolder::TearDown() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    ASSERT_FALSE(error) << error.message();
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string p = path(name);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

std::string ScratchFolder::zip(
    const std::string& name,
    const std::vector<std::pair<std::string, std::string>>& entries) const {
    const std::string p = path(name);
    int error = 0;
    // An archive already at this path is emptied rather than added to.
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [entry, bytes] : entries) {
        // libzip keeps a pointer to the bytes and reads them only in zip_close, so the entries
        // must stay alive until then. The final 0 tells it not to free them.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        // The flag marks the entry name as UTF-8, which the Korean names need. On success the
        // archive owns the source, so it is not freed here.
        EXPECT_GE(zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return p;
}

// A data folder that does not exist gives an empty list. The names come in the order of readdir,
// which is not sorted.
std::vector<std::string> ScratchFolder::dataFiles() const {
    std::vector<std::string> names;
    DIR* d = ::opendir(data().c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    ::closedir(d);
    return names;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::vector<std::string>> buildingRows(const std::string& path, bool cp949) {
    std::string bytes = fileBytes(path);
    if (cp949) bytes = utf16ToUtf8(cp949ToUtf16(bytes));
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(bytes);
    std::string line;
    // The first line is the heading and is dropped unread.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // getline removes only the line feed; a carriage return left behind would end up in the
        // last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::string field;
        std::istringstream f(line);
        while (std::getline(f, field, '|')) fields.push_back(field);
        // getline yields no empty field after a closing bar: "a|b|" gives two, and this adds the
        // third. Without it, rows with an empty last column would be one field short.
        if (line.back() == '|') fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// A const array is local to its source file in C++ unless it was declared extern before; the
// header's declaration lets the tests link to it.
const char buildingHeading[] =
    "우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|도로명영문|지하여부|"
    "건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|법정동명|리명|"
    "행정동명|산여부|지번본번|읍면동일련번호|지번부번|구우편번호|우편번호일련번호\n";

// The dong is written both as the legal and as the administrative one, and the 읍면 column stays
// empty.
std::string building(const std::string& code, const std::string& province,
                     const std::string& district, const std::string& road, int main,
                     const std::string& dong, int lot, const std::string& name) {
    return code + "|" + province + "||" + district + "||||1|" + road + "||0|" +
           std::to_string(main) + "|0|1||" + name + "|1|" + dong + "||" + dong + "|0|" +
           std::to_string(lot) + "|01|0||\n";
}

const char roadRangeHeading[] =
    "구역번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명|도로명영문|지하여부|"
    "시작건물번호(주)|시작건물번호(부)|끝건물번호(주)|끝건물번호(부)|범위종류\n";

// 구역번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명|도로명영문|지하여부|시작건물번호(주)|(부)|끝건물번호(주)|(부)|범위종류
std::string roadRange(const std::string& code, const std::string& road, int from, int to, int kind,
                      int under) {
    return code + "|서울특별시|Seoul|강남구|Gangnam-gu|||" + road + "|x|" + std::to_string(under) +
           "|" + std::to_string(from) + "|0|" + std::to_string(to) + "|0|" + std::to_string(kind) +
           "\n";
}

// 구역번호|시도|시도영문|시군구|시군구영문|읍면동|읍면동영문|리명|산여부|행정동|시작주번지|시작부번지|끝주번지|끝부번지
std::string lotRange(const std::string& code, const std::string& town, const std::string& village,
                     int san, int from, int to) {
    // The town fills both the 읍면동 and the 행정동 column, and both sub-numbers are 0.
    return code + "|경기도|Gyeonggi-do|가평군|Gapyeong-gun|" + town + "|x|" + village + "|" +
           std::to_string(san) + "|" + town + "|" + std::to_string(from) + "|0|" +
           std::to_string(to) + "|0\n";
}

}  // namespace mailora::today::testing
