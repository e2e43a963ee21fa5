#pragma once
// Conversions between the engine's UTF-16 text and the byte encodings it meets: UTF-8 (tools,
// Qt boundaries) and the Korean code page 949 (book files, service requests), through glibc iconv.

#include <string>
#include <string_view>

namespace mailora {

// Throws Failure(badText) on a byte sequence that is not valid UTF-8.
std::u16string utf8ToUtf16(std::string_view bytes);
std::string utf16ToUtf8(std::u16string_view text);

// Decodes code page 949 (UHC, a superset of EUC-KR). A byte that does not start a valid
// character becomes U+FFFD and decoding goes on at the next byte, so every other byte is kept.
// No code page 949 character decodes to U+FFFD: its presence marks bytes that did not decode.
std::u16string cp949ToUtf16(std::string_view bytes);
// Encodes to code page 949. Throws Failure(badText) when a character has no code-page form.
std::string utf16ToCp949(std::u16string_view text);

// ASCII and UTF-16 shorthands for writing literals in tests and tools.
inline std::u16string u16(std::string_view utf8) {
    return utf8ToUtf16(utf8);
}

}  // namespace mailora
