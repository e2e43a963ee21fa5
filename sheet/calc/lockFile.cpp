/*
 * Decides whether the lock file beside a document still belongs to a running office, and deletes
 * it if not. The lock's content is split into five fields, whose host and profile URL are what the
 * decisions rest on. A lock naming the caller's own profile goes without a look at the processes;
 * for another profile of this host, /proc is searched for a process that may be using it. Nothing
 * is cached, so each call reads the files afresh.
 */
#include "sheet/calc/lockFile.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace mailora::calc {

namespace {

std::string withoutTrailingSlash(std::string url) {
    while (url.size() > 1 && url.back() == '/') url.pop_back();
    return url;
}

// A file that cannot be opened gives an empty string, as when a process ends during the scan.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whether a running process may hold a lock of that profile: one started on it, or an office
// started without a profile of its own.
bool profileInUse(const std::string& profileUrl) {
    const std::string setting = "UserInstallation=";
    const std::string wanted = withoutTrailingSlash(profileUrl);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process that has ended but is not reaped yet (a zombie) runs on no profile.
        const std::string stat = fileText(entry.path() / "stat");
        // The name in parentheses may itself contain ")", so the last one marks its end: "12 (a)
        // b) Z 1" is still seen as a zombie.
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos || stat.compare(nameEnd, 3, ") Z") == 0) continue;
        const std::string command = fileText(entry.path() / "cmdline");
        bool ownProfile = false;
        for (size_t at = command.find(setting); at != std::string::npos;
             at = command.find(setting, at + 1)) {
            ownProfile = true;
            const size_t begin = at + setting.size();
            // Arguments in cmdline end with a NUL; without one, end is npos and substr takes the
            // rest.
            const size_t end = command.find('\0', begin);
            if (withoutTrailingSlash(command.substr(begin, end - begin)) == wanted) return true;
        }
        if (!ownProfile && fileText(entry.path() / "comm") == "soffice.bin\n") return true;
    }
    return false;
}

}  // namespace

std::string hostName() {
    // The zeroed last byte, kept out of the size passed, ends even a truncated name.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::filesystem::path lockFileOf(const std::filesystem::path& document) {
    return document.parent_path() / (".~lock." + document.filename().string() + "#");
}

std::optional<LockOwner> parseLockFile(const std::string& content) {
    std::vector<std::string> fields(1);
    bool ended = false;
    for (size_t i = 0; i < content.size() && !ended; ++i) {
        char c = content[i];
        // Tested first, so that a quoted separator stays text: "a\,b,c;" gives "a,b" and "c".
        if (c == '\\' && i + 1 < content.size()) {
            fields.back() += content[++i];
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == ';') {
            ended = true;
        } else {
            fields.back() += c;
        }
    }
    // Empty fields count, so ",,,,;" passes with five; text after the ";" is ignored.
    if (!ended || fields.size() != 5) return std::nullopt;
    return LockOwner{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::optional<LockOwner> readLockFile(const std::filesystem::path& document) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(lockFileOf(document), ec)) return std::nullopt;
    return parseLockFile(fileText(lockFileOf(document)));
}

bool lockOwnerGone(const LockOwner& owner) {
    // The process scan, the costly test, comes last. A lock without a profile URL never counts as
    // gone.
    return owner.host == hostName() && !owner.profileUrl.empty() && !profileInUse(owner.profileUrl);
}

bool removeStaleLock(const std::filesystem::path& document, const std::string& profileUrl) {
    if (removeOwnStaleLock(document, profileUrl)) return true;
    const auto owner = readLockFile(document);
    if (!owner || !lockOwnerGone(*owner)) return false;
    std::error_code ec;
    return std::filesystem::remove(lockFileOf(document), ec);
}

bool removeOwnStaleLock(const std::filesystem::path& document, const std::string& profileUrl) {
    const std::filesystem::path lock = lockFileOf(document);
    std::ifstream in(lock, std::ios::binary);
    if (!in) return false;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto owner = parseLockFile(content);
    if (!owner || owner->host != hostName() ||
        withoutTrailingSlash(owner->profileUrl) != withoutTrailingSlash(profileUrl))
        return false;
    std::error_code ec;
    return std::filesystem::remove(lock, ec);
}

}  // namespace mailora::calc
