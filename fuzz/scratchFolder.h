#pragma once
// A temporary folder for fuzz inputs that the code under test reads as files, made once per
// process and removed when the process ends.

#include <filesystem>
#include <string_view>

namespace mailora::fuzz {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Replaces the file name in the folder with bytes; returns its path.
    std::filesystem::path write(const char* name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace mailora::fuzz
