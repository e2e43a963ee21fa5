#pragma once
// Reads one file out of a zip archive (an Office Open XML workbook is one).

#include <filesystem>
#include <optional>
#include <string>

namespace mailora {

// The entry's bytes; nullopt when the archive cannot be read or has no such entry.
std::optional<std::string> readZipEntry(const std::filesystem::path& archive,
                                        const std::string& name);

}  // namespace mailora
