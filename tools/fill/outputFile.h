#pragma once
// The file a filled workbook is saved to: its default name, and a save that replaces an existing
// file only once the new one is complete.

#include <filesystem>
#include <functional>

namespace mailora {

// NAME-filled.EXT beside the workbook.
std::filesystem::path defaultOutputPath(const std::filesystem::path& workbook);

// A file in target's folder that no one uses, with target's extension (the format follows it).
std::filesystem::path temporarySibling(const std::filesystem::path& target);

// Runs save on a temporary sibling of target, then renames it over target. Whatever fails,
// target is left as it was and the temporary file is removed; the failure is passed on.
void replaceAfterSave(const std::filesystem::path& target,
                      const std::function<void(const std::filesystem::path& temporary)>& save);

}  // namespace mailora
