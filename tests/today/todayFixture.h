#pragma once
// What the store's tests share: the real samples' paths, a scratch folder removed after each test,
// files written into it, a zip made from files with libzip, and the bytes of a file.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mailora::today::testing {

std::string samplePath(const std::string& relative);  // under official-formats/
std::string sample2023();
std::string sample2017();
std::string sample2015();

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes) const;
    // A zip of (entry name, bytes).
    std::string zip(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& entries) const;
    std::string data() const { return folder_ + "/data"; }
    // The names in the data folder.
    std::vector<std::string> dataFiles() const;

    std::string folder_;
};

std::string fileBytes(const std::string& path);

// The heading line of a building file, as Korea Post writes it.
extern const char buildingHeading[];
// A building row of 26 fields: road-name number main-0, lot number lot-0 in dong.
std::string building(const std::string& code, const std::string& province,
                     const std::string& district, const std::string& road, int main,
                     const std::string& dong, int lot, const std::string& name = "");
// The heading line of a road-range file.
extern const char roadRangeHeading[];
// A road-range row in 서울특별시 강남구: numbers from-0 to to-0 of range kind kind.
std::string roadRange(const std::string& code, const std::string& road, int from, int to, int kind,
                      int under = 0);
// A lot-range row in 경기도 가평군: lot numbers from-0 to to-0, on a mountain where san is 1.
std::string lotRange(const std::string& code, const std::string& town, const std::string& village,
                     int san, int from, int to);

// The building rows of a building file (heading dropped), fields split, as UTF-8.
std::vector<std::vector<std::string>> buildingRows(const std::string& path, bool cp949);

}  // namespace mailora::today::testing
