// The CSV list reader on any bytes, mixed encodings foremost: its form, its check, and the text a
// list that passes the check is written back as, which must read as it came.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "sheet/csvCheck.h"
#include "sheet/csvFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mailora::CsvFormat format = mailora::csvFormatOfBytes(bytes);
    if (format.columns < 1) std::abort();
    const auto problem = mailora::csvListProblem(bytes);
    const std::u16string text = mailora::csvText(bytes, format.encoding);
    if (problem) return 0;
    // A list that passes reads and writes back whole in its own encoding.
    std::string again;
    try {
        again = mailora::csvBytes(text, format.encoding);
    } catch (const mailora::Failure&) {
        // Only text that did not decode has no code-page form; a passing list has none.
        if (format.encoding == mailora::CsvEncoding::cp949) std::abort();
        return 0;
    }
    if (mailora::csvText(again, format.encoding) != text) std::abort();
    return 0;
}
