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

// The building rows of a building file (heading dropped), fields split, as UTF-8.
std::vector<std::vector<std::string>> buildingRows(const std::string& path, bool cp949);

}  // namespace mailora::today::testing
