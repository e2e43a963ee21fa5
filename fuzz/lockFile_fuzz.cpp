// The lock file LibreOffice leaves beside a document, as the host reads it before it opens the
// document: any bytes, a parsed owner or none.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sheet/calc/lockFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    (void)mailora::calc::parseLockFile(content);
    return 0;
}
