// Form bodies as the stand-in service decodes them.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "tools/standin/formDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)mailora::standin::decodeForm(body);
    return 0;
}
