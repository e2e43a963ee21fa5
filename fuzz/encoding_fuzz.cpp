// Byte decoders of outside text: code page 949 (books, pages, form values) and UTF-8 (tool input).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/encoding.h"
#include "base/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every byte becomes at most one code unit, and decoding goes on after a bad one.
    const std::u16string text = mailora::cp949ToUtf16(bytes);
    if (text.size() > bytes.size() || (!bytes.empty() && text.empty())) std::abort();
    try {
        (void)mailora::utf16ToCp949(text);
    } catch (const mailora::Failure&) {
    }
    try {
        (void)mailora::utf16ToUtf8(mailora::utf8ToUtf16(bytes));
    } catch (const mailora::Failure&) {
    }
    return 0;
}
