/*
 * Works out which socket files an office may have in the temporary folders and deletes them. Two
 * names, the pipe's own and one derived from the profile URL, are tried in two folders, which
 * gives four candidate paths. The URL must be the one the office was started with, or the derived
 * name does not match.
 */
#include "sheet/calc/officePipes.h"

#include <rtl/digest.h>
#include <unistd.h>

#include <cstdio>

#include "sheet/calc/unoText.h"

namespace mailora::calc {

namespace {

// The office names its single-office pipe after the MD5 of its profile URL in UTF-16, each byte
// in hexadecimal without leading zeros.
std::string singleOfficeName(const std::string& profileUrl) {
    const rtl::OUString url = toUno(profileUrl);
    sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5] = {};
    rtl_digest_MD5(url.getStr(), static_cast<sal_uInt32>(url.getLength() * sizeof(sal_Unicode)),
                   digest, sizeof digest);
    std::string name = "SingleOfficeIPC_";
    char hex[4];
    for (sal_uInt8 byte : digest) {
        // Byte 0x0a adds "a" and 0x3f adds "3f", so the length of the name varies.
        std::snprintf(hex, sizeof hex, "%x", byte);
        name += hex;
    }
    return name;
}

}  // namespace

std::vector<std::filesystem::path> officePipeFiles(const std::string& pipeName,
                                                   const std::string& profileUrl) {
    const std::string prefix = "OSL_PIPE_" + std::to_string(getuid()) + "_";
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"/tmp", "/var/tmp"})
        for (const auto& name : {pipeName, singleOfficeName(profileUrl)})
            files.push_back(std::filesystem::path(folder) / (prefix + name));
    return files;
}

void removeOfficePipes(const std::string& pipeName, const std::string& profileUrl) {
    for (const auto& file : officePipeFiles(pipeName, profileUrl)) {
        std::error_code ec;
        // A missing file, or one that is no socket, is passed over.
        if (std::filesystem::is_socket(file, ec)) std::filesystem::remove(file, ec);
    }
}

}  // namespace mailora::calc
