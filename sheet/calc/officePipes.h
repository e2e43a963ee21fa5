#pragma once
// The socket files an office keeps in the temporary folder: the pipe it accepts connections on and
// the one that makes it the single office of its profile. It removes them when it exits; after an
// office was killed they are left behind, and the host removes them.

#include <filesystem>
#include <string>
#include <vector>

namespace mailora::calc {

std::vector<std::filesystem::path> officePipeFiles(const std::string& pipeName,
                                                   const std::string& profileUrl);
// Removes those of them that exist; call only once the office has ended.
void removeOfficePipes(const std::string& pipeName, const std::string& profileUrl);

}  // namespace mailora::calc
