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

}  // namespace

std::string hostName() {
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
    if (!ended || fields.size() != 5) return std::nullopt;
    return LockOwner{fields[0], fields[1], fields[2], fields[3], fields[4]};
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
