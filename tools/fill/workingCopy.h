#pragma once
// A private copy of the input workbook for the office to open when the output goes elsewhere: the
// input itself is only read, so a read-only file or folder, another program's lock on it or a
// second run on it does not matter, and no lock file is ever left beside it.

#include <filesystem>

#include "base/temporaryFolder.h"

namespace mailora {

class WorkingCopy {
  public:
    // Copies the workbook into a new folder of the user's own under the temporary folder. Throws
    // std::filesystem::filesystem_error when it cannot.
    // The copy and its folder go with the object.
    explicit WorkingCopy(const std::filesystem::path& workbook);

    // The copy, under the workbook's own name.
    const std::filesystem::path& path() const { return path_; }

  private:
    TemporaryFolder folder_;
    std::filesystem::path path_;
};

}  // namespace mailora
