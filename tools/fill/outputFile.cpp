#include "tools/fill/outputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace mailora {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return std::error_code(errno, std::generic_category());
}

// Gives the new file the mode, owner and group of the one it replaces. An owner that cannot be
// kept (only root may give a file away) leaves the file the user's, still with the old mode.
void copyAttributes(const fs::path& to, const struct stat& from) {
    if (::chown(to.c_str(), from.st_uid, from.st_gid) != 0)
        static_cast<void>(::chown(to.c_str(), static_cast<uid_t>(-1), from.st_gid));
    if (::chmod(to.c_str(), from.st_mode & 07777) != 0)
        throw fs::filesystem_error("cannot set the file mode", to, lastError());
}

// A folder of the user's own beside file, readable and writable by the user only.
fs::path privateFolderBeside(const fs::path& file) {
    std::string pattern =
        (file.parent_path() / ("." + file.stem().string() + ".saving-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a folder for the save", file.parent_path(),
                                   lastError());
    return pattern;
}

// Whether the kernel's protected-symlinks rule lets the user follow the link at path: outside a
// sticky world-writable folder always; inside one only when the user or the folder's owner owns
// the link.
bool followable(const fs::path& link) {
    struct stat linkInfo {
    }, folderInfo{};
    const fs::path folder = link.parent_path().empty() ? fs::path(".") : link.parent_path();
    if (::lstat(link.c_str(), &linkInfo) != 0 || ::stat(folder.c_str(), &folderInfo) != 0)
        return true;
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

}  // namespace

fs::path defaultOutputPath(const fs::path& workbook) {
    return workbook.parent_path() /
           (workbook.stem().string() + "-filled" + workbook.extension().string());
}

fs::path savedFileOf(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    if (!followable(target))
        throw fs::filesystem_error(
            "the symbolic link is another user's in a shared folder and is not followed", target,
            std::error_code(EACCES, std::generic_category()));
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
    fs::path file;
    try {
        file = savedFileOf(target);
    } catch (const fs::filesystem_error& e) {
        return "cannot follow " + target.string() +
               ": it is a symbolic link of another user in "
               "a shared folder";
    }
    try {
        const fs::path probe = privateFolderBeside(file);
        ::rmdir(probe.c_str());
    } catch (const fs::filesystem_error& e) {
        return "cannot write in " + file.parent_path().string() + ": " + e.code().message();
    }
    return std::nullopt;
}

void replaceAfterSave(const fs::path& target, const std::function<void(const fs::path&)>& save,
                      std::optional<fs::perms> newFileMode) {
    const fs::path file = savedFileOf(target);
    struct stat existing {};
    const bool replaces = ::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const fs::path folder = privateFolderBeside(file);
    const fs::path temporary = folder / file.filename();
    auto removeFolder = [&] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    };
    try {
        save(temporary);
        if (replaces)
            copyAttributes(temporary, existing);
        else if (newFileMode)
            fs::permissions(temporary, *newFileMode & fs::perms::mask);
        if (!replaces || existing.st_nlink < 2) {
            fs::rename(temporary, file);
            removeFolder();
            return;
        }
    } catch (...) {
        removeFolder();
        throw;
    }
    // A file with other hard links is written in place, so that every link reads the new
    // content; should that fail, the complete new file is kept (in the private folder) and
    // named, never a file that is not there.
    std::error_code ec;
    fs::copy_file(temporary, file, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code exists;
        if (fs::is_regular_file(fs::symlink_status(temporary, exists)))
            throw fs::filesystem_error("cannot write the file in place", file, temporary, ec);
        removeFolder();
        throw fs::filesystem_error("cannot write the file in place", file, ec);
    }
    removeFolder();
}

}  // namespace mailora
