/*
 * Makes a uniquely named folder under the system's temporary directory, overwrites named files in
 * it with raw bytes, and deletes it with its contents on destruction.
 */
#include "fuzz/scratchFolder.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace mailora::fuzz {

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the six X's in place, so the pattern needs a writable buffer and afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "mailora-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::write(const char* name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace mailora::fuzz
