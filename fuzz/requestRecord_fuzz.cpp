// Request batches as the stand-in service reads them: the records, then each record's fields.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "service/requestRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString batch =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& record : mailora::requestRecordTexts(batch))
        (void)mailora::readRequestRecord(record);
    return 0;
}
