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
// The owner of the document's lock file; nullopt when there is none or it cannot be read.
std::optional<LockOwner> readLockFile(const std::filesystem::path& document);
// Removes the document's lock file when it names the given profile on this machine: an office of
// that profile no longer holds the document once the host is about to open it. True if removed.
bool removeOwnStaleLock(const std::filesystem::path& document, const std::string& profileUrl);
// Whether the office that wrote a lock is gone: the lock is from this machine, and no process here
// runs on its profile. An office started without a profile of its own may use any: while one
// runs, no lock of this machine counts as gone.
bool lockOwnerGone(const LockOwner& owner);
// Removes the document's lock file when it is the given profile's or its office is gone (a crash,
// or a program that was ended without closing its office). True if removed.
bool removeStaleLock(const std::filesystem::path& document, const std::string& profileUrl);

}  // namespace mailora::calc
