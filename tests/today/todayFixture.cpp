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

void ScratchFolder::TearDown() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    ASSERT_FALSE(error) << error.message();
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

std::string ScratchFolder::zip(
    const std::string& name,
    const std::vector<std::pair<std::string, std::string>>& entries) const {
    const std::string p = path(name);
    int error = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [entry, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        EXPECT_GE(zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return p;
}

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
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::string field;
        std::istringstream f(line);
        while (std::getline(f, field, '|')) fields.push_back(field);
        if (line.back() == '|') fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace mailora::today::testing
