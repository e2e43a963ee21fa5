#include "tools/fill/outputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

#include "sheet/calc/lockFile.h"

namespace mailora {

namespace fs = std::filesystem;

namespace {

// The office writes a save through temporary files named lu*.tmp in the target's folder.
std::set<fs::path> officeTemporaries(const fs::path& folder) {
    std::set<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 6 && name.starts_with("lu") && name.ends_with(".tmp"))
            found.insert(entry.path());
    }
    return found;
}

void removeLeftovers(const fs::path& temporary, const std::set<fs::path>& before) {
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::remove(calc::lockFileOf(temporary), ec);
    for (const fs::path& file : officeTemporaries(temporary.parent_path()))
        if (!before.contains(file)) fs::remove(file, ec);
}

// Gives the new file the mode, owner and group of the one it replaces. An owner that cannot be
// kept (only root may give a file away) leaves the file the user's, still with the old mode.
void copyAttributes(const fs::path& to, const struct stat& from) {
    if (::chown(to.c_str(), from.st_uid, from.st_gid) != 0)
        static_cast<void>(::chown(to.c_str(), static_cast<uid_t>(-1), from.st_gid));
    if (::chmod(to.c_str(), from.st_mode & 07777) != 0)
        throw fs::filesystem_error("cannot set the file mode", to,
                                   std::error_code(errno, std::generic_category()));
}

}  // namespace

fs::path defaultOutputPath(const fs::path& workbook) {
    return workbook.parent_path() /
           (workbook.stem().string() + "-filled" + workbook.extension().string());
}

fs::path temporarySibling(const fs::path& target) {
    static std::atomic<int> serial = 0;
    fs::path candidate;
    std::error_code ec;
    do {
        std::string name = ".";
        name.append(target.stem().string()).append(".saving-");
        name.append(std::to_string(::getpid())).append("-").append(std::to_string(++serial));
        candidate = target.parent_path() / name.append(target.extension().string());
    } while (fs::exists(fs::symlink_status(candidate, ec)));
    return candidate;
}

fs::path savedFileOf(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path resolved = fs::canonical(target, ec);
    // A link that names no file yet: the file is made where it points.
    if (ec) {
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) return target;
        return (to.is_absolute() ? to : target.parent_path() / to).lexically_normal();
    }
    return resolved;
}

std::optional<std::string> unwritableFolder(const fs::path& target) {
    const fs::path probe = temporarySibling(savedFileOf(target));
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        return "cannot write in " + probe.parent_path().string() + ": " + std::strerror(error);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

void replaceAfterSave(const fs::path& target, const std::function<void(const fs::path&)>& save) {
    const fs::path file = savedFileOf(target);
    struct stat existing {};
    const bool replaces = ::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const auto temporary = temporarySibling(file);
    const auto before = officeTemporaries(file.parent_path());
    try {
        save(temporary);
        if (replaces) copyAttributes(temporary, existing);
    } catch (...) {
        removeLeftovers(temporary, before);
        throw;
    }
    if (!replaces || existing.st_nlink < 2) {
        try {
            fs::rename(temporary, file);
        } catch (...) {
            removeLeftovers(temporary, before);
            throw;
        }
        return;
    }
    // A file with other hard links is written in place, so that every link reads the new
    // content; should that fail, the complete new file is kept and named.
    std::error_code ec;
    fs::copy_file(temporary, file, fs::copy_options::overwrite_existing, ec);
    if (ec) throw fs::filesystem_error("cannot write the file in place", file, temporary, ec);
    fs::remove(temporary, ec);
}

}  // namespace mailora
