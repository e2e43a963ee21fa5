// Reply bodies as the address exchange reads them: the records, then each record's row and
// postcode.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "service/replyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string body =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .toStdU16String();
    (void)mailora::readReply(body);
    return 0;
}
