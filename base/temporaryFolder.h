#pragma once
// A fresh folder of the process's own under the system's temporary folder, for files that belong
// to no user folder: a working copy, an office profile, a test's scratch files. The folder goes,
// with everything in it, when its owner does.

#include <filesystem>
#include <string_view>

namespace mailora {

// Makes the folder <temporary folder>/<prefix>-XXXXXX, readable by the user alone, and returns
// it; the caller removes it. Throws std::filesystem::filesystem_error when it cannot.
std::filesystem::path makeTemporaryFolder(std::string_view prefix);

class TemporaryFolder {
  public:
    // Makes the folder as makeTemporaryFolder does.
    explicit TemporaryFolder(std::string_view prefix);
    // Removes the folder and what it holds, ignoring failures.
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace mailora
