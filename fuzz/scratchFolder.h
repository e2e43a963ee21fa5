#pragma once
// A temporary folder for fuzz inputs that the code under test reads as files, made once per
// process and removed when the process ends.

#include <filesystem>
#include <string_view>

#include "base/temporaryFolder.h"

namespace mailora::fuzz {

class ScratchFolder {
  public:
    ScratchFolder();

    const std::filesystem::path& path() const { return folder_.path(); }
    // Replaces the file name in the folder with bytes; returns its path.
    std::filesystem::path write(const char* name, std::string_view bytes) const;

  private:
    TemporaryFolder folder_;
};

}  // namespace mailora::fuzz
