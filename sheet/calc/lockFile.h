#pragma once
// The lock file that LibreOffice keeps beside a document it edits (".~lock.<name>#"), read to tell
// a lock left behind by this host's own office from one held by another program.

#include <filesystem>
#include <optional>
#include <string>

namespace mailora::calc {

struct LockOwner {
    std::string userName;
    std::string systemUser;
    std::string host;
    std::string editTime;
    std::string profileUrl;  // the UserInstallation of the office that holds the lock
};

// This machine's name, as a lock file gives it.
std::string hostName();
std::filesystem::path lockFileOf(const std::filesystem::path& document);
// Parses the content of a lock file: fields separated by ",", the entry ended by ";", "\" quoting
// the next character. nullopt when it does not have the five fields.
std::optional<LockOwner> parseLockFile(const std::string& content);
// Removes the document's lock file when it names the given profile on this machine: an office of
// that profile no longer holds the document once the host is about to open it. True if removed.
bool removeOwnStaleLock(const std::filesystem::path& document, const std::string& profileUrl);

}  // namespace mailora::calc
