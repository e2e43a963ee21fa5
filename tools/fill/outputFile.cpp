#include "tools/fill/outputFile.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace mailora {

std::filesystem::path defaultOutputPath(const std::filesystem::path& workbook) {
    return workbook.parent_path() /
           (workbook.stem().string() + "-filled" + workbook.extension().string());
}

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    static std::atomic<int> serial = 0;
    std::filesystem::path candidate;
    std::error_code ec;
    do {
        candidate = target.parent_path() /
                    ("." + target.stem().string() + ".saving-" + std::to_string(::getpid()) + "-" +
                     std::to_string(++serial) + target.extension().string());
    } while (std::filesystem::exists(candidate, ec));
    return candidate;
}

void replaceAfterSave(const std::filesystem::path& target,
                      const std::function<void(const std::filesystem::path&)>& save) {
    const auto temporary = temporarySibling(target);
    try {
        save(temporary);
        std::filesystem::rename(temporary, target);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw;
    }
}

}  // namespace mailora
