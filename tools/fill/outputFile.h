#pragma once
// The file a filled workbook is saved to: its default name, a check that it can be written, and a
// save that replaces an existing file only once the new one is complete.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mailora {

// NAME-filled.EXT beside the workbook.
std::filesystem::path defaultOutputPath(const std::filesystem::path& workbook);

// The file a save to target writes: the file a symbolic link names, else target itself. Throws
// std::filesystem::filesystem_error for a link the kernel's protected-symlinks rule would not
// follow: one in a sticky world-writable folder (such as /tmp) owned by neither the user nor the
// folder's owner, which another user may have planted there.
std::filesystem::path savedFileOf(const std::filesystem::path& target);

// Why a file cannot be created in target's folder (a private folder is made there and removed
// again), or why target cannot be followed; nullopt when it can be saved.
std::optional<std::string> unwritableFolder(const std::filesystem::path& target);

// Runs save on a file in a private folder (mode 0700, made with mkdtemp) beside the file target
// names, then renames it into that file's place: through a symbolic link, with the mode, owner
// and group the file had, and into the file itself when it has other hard links. A new file takes
// newFileMode (the input's, so a private list gives a private copy). No other user can put a
// link or a file where the office writes. Whatever fails, target is left as it was, and the
// private folder with what the office left in it is removed; the failure is passed on. Only a
// write in place that fails keeps the complete new file: the failure's path2, which exists.
void replaceAfterSave(const std::filesystem::path& target,
                      const std::function<void(const std::filesystem::path& temporary)>& save,
                      std::optional<std::filesystem::perms> newFileMode = std::nullopt);

}  // namespace mailora
