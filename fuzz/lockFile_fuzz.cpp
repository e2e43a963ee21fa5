// Lock files beside a workbook, as the host reads them to tell who holds the workbook and whether
// that office is gone: any bytes, written by any program.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sheet/calc/lockFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    if (const auto owner = mailora::calc::parseLockFile(content)) {
        // A foreign machine is judged without looking at this one's processes.
        mailora::calc::LockOwner foreign = *owner;
        foreign.host = "fuzz.invalid";
        (void)mailora::calc::lockOwnerGone(foreign);
    }
    return 0;
}
