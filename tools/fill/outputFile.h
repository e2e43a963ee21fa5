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

// A file in target's folder that no one uses, with target's extension (the format follows it).
std::filesystem::path temporarySibling(const std::filesystem::path& target);

// The file a save to target writes: the file a symbolic link names, else target itself.
std::filesystem::path savedFileOf(const std::filesystem::path& target);

// Why a file cannot be created in target's folder (a file is made there and removed again);
// nullopt when it can.
std::optional<std::string> unwritableFolder(const std::filesystem::path& target);

// Runs save on a temporary sibling of the file target names, then puts it in that file's place:
// through a symbolic link, with the mode, owner and group the file had, and into the file itself
// when it has other hard links. Whatever fails, target is left as it was, and the temporary file
// and what the office left beside it (its lock file, lu*.tmp files) are removed; the failure is
// passed on. Only a write in place that fails keeps the complete new file: the failure's path2.
void replaceAfterSave(const std::filesystem::path& target,
                      const std::function<void(const std::filesystem::path& temporary)>& save);

}  // namespace mailora
