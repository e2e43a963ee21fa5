// Label format records: the fields, the name's grid and the typed values, and a record read back
// from its own text.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "base/failure.h"
#include "labels/labelFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using mailora::labels::LabelFormat;
    const QString record =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)mailora::labels::splitLabelFormat(record);
    (void)mailora::labels::validFormatName(mailora::labels::formatName(record));
    if (const auto format = LabelFormat::read(record)) {
        try {
            (void)LabelFormat::parse(format.value->toText());
        } catch (const mailora::Failure&) {
        }
    }
    return 0;
}
