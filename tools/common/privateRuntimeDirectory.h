#pragma once
// A runtime folder of the process's own when the session gives none (cron, sudo, a container):
// Qt's platform set-up asks for XDG_RUNTIME_DIR and, without one, warns and falls back to a
// shared /tmp/runtime-USER. Made before the Qt application, removed with this object.

#include <string>

namespace mailora::cli {

class PrivateRuntimeDirectory {
  public:
    // With XDG_RUNTIME_DIR unset or empty: a fresh folder (mkdtemp under TMPDIR, else /tmp; mode
    // 0700, owned by the user) becomes XDG_RUNTIME_DIR. Otherwise nothing changes.
    PrivateRuntimeDirectory();
    // Unsets XDG_RUNTIME_DIR again and removes the folder with what it holds.
    ~PrivateRuntimeDirectory();
    PrivateRuntimeDirectory(const PrivateRuntimeDirectory&) = delete;
    PrivateRuntimeDirectory& operator=(const PrivateRuntimeDirectory&) = delete;

    // The folder made; empty when the session's own is used.
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace mailora::cli
