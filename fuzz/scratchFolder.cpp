/*
 * Puts fuzz inputs on disk byte for byte, for code that takes a path.
 */
#include "fuzz/scratchFolder.h"

#include <fstream>

namespace mailora::fuzz {

ScratchFolder::ScratchFolder() : folder_("mailora-fuzz") {}

std::filesystem::path ScratchFolder::write(const char* name, std::string_view bytes) const {
    const std::filesystem::path file = folder_ / name;
    // Truncating keeps a longer earlier input's tail out of a shorter one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace mailora::fuzz
