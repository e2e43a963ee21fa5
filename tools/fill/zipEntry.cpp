/*
 * Loads the whole archive into memory, finds the end record from the back, and walks the central
 * directory to the entry with exactly the wanted name. That entry's offset leads to its local
 * header and data, which are returned as stored or inflated. Bad signatures, truncated data and
 * other compression methods give nullopt.
 */
#include "tools/fill/zipEntry.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace mailora {

namespace {

// Zip numbers are little-endian: the bytes 50 4B 05 06 read as 0x06054b50. The caller must make
// sure that at + bytes lies within b.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::optional<std::string> inflateRaw(const std::string& in, size_t size) {
    std::string out(size, '\0');
    z_stream z{};
    // Negative window bits select raw deflate, since zip entries carry no zlib header or checksum
    // trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (status != Z_STREAM_END || z.total_out != size) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> readZipEntry(const std::filesystem::path& archive,
                                        const std::string& name) {
    std::ifstream file(archive, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The end-of-central-directory record sits within the last 64 KiB + 22 bytes.
    if (b.size() < 22) return std::nullopt;
    size_t end = std::string::npos;
    // The loop decrements i before its body runs, hence the + 1: the first offset tried is
    // b.size() - 22, the last where a whole record fits.
    for (size_t i = b.size() - 22 + 1; i-- > 0 && b.size() - i <= 65557;)
        if (le(b, i, 4) == 0x06054b50) {
            end = i;
            break;
        }
    if (end == std::string::npos) return std::nullopt;
    const uint32_t entries = le(b, end + 10, 2);
    size_t at = le(b, end + 16, 4);
    for (uint32_t e = 0; e < entries; ++e) {
        if (at + 46 > b.size() || le(b, at, 4) != 0x02014b50) return std::nullopt;
        const uint32_t method = le(b, at + 10, 2);
        const uint32_t packed = le(b, at + 20, 4);
        const uint32_t size = le(b, at + 24, 4);
        const uint32_t nameLength = le(b, at + 28, 2);
        const uint32_t extra = le(b, at + 30, 2);
        const uint32_t comment = le(b, at + 32, 2);
        const size_t local = le(b, at + 42, 4);
        if (at + 46 + nameLength > b.size()) return std::nullopt;
        if (b.compare(at + 46, nameLength, name) == 0 && name.size() == nameLength) {
            if (local + 30 > b.size() || le(b, local, 4) != 0x04034b50) return std::nullopt;
            // The local header has its own name and extra lengths, and its extra field may differ
            // from the central one, so the data offset must be computed from these.
            const size_t data = local + 30 + le(b, local + 26, 2) + le(b, local + 28, 2);
            if (data + packed > b.size()) return std::nullopt;
            const std::string bytes = b.substr(data, packed);
            if (method == 0) return bytes.size() == size ? std::optional(bytes) : std::nullopt;
            if (method == 8) return inflateRaw(bytes, size);
            return std::nullopt;
        }
        at += 46 + nameLength + extra + comment;
    }
    return std::nullopt;
}

}  // namespace mailora
