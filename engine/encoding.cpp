/*
 * Converts text between UTF-8, UTF-16 and code page 949. The UTF-8 pair is worked out by hand,
 * while code page 949 goes through iconv in convert, with little-endian UTF-16 bytes as the step
 * between. Reading UTF-8 and writing code page 949 are strict and throw badText on bad input; the
 * other two directions put U+FFFD where the input is broken and carry on.
 */
#include "engine/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/failure.h"

namespace mailora {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openIconv(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to a pointer, not as null, so this test has to come
    // before the handle takes ownership; otherwise the deleter would close an invalid descriptor.
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Failure(failure::badText, std::string("text conversion ") + from + " to " + to +
                                            " is not available: " + std::strerror(errno));
    return IconvHandle(cd);
}

// Runs iconv over the whole input. An invalid sequence either fails the conversion or, with
// replaceInvalid, skips one input byte and emits the replacement bytes.
std::string convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, bool replaceInvalid, const char* what) {
    IconvHandle cd = openIconv(to, from);
    std::string out;
    // A first guess only: two bytes per input byte fit ASCII turned into UTF-16LE, and the E2BIG
    // branch grows the buffer when more is needed.
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t rc = iconv(static_cast<iconv_t>(cd.get()), &inPtr, &inLeft, &outPtr, &outLeft);
        if (rc != static_cast<size_t>(-1)) break;
        // iconv has moved both pointers past what it finished, so the loop resumes there. Resizing
        // may move the buffer, which is why outPtr is rebuilt from its offset.
        if (errno == E2BIG) {
            size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        if (!replaceInvalid)
            throw Failure(failure::badText,
                          std::string(what) + " at byte " + std::to_string(in.size() - inLeft));
        // EILSEQ or EINVAL (truncated sequence at the end): skip one byte.
        ++inPtr;
        --inLeft;
        // iconv has not checked that the replacement fits, and memcpy would otherwise write past
        // the end.
        if (outLeft < replacement.size()) {
            size_t used = outPtr - out.data();
            out.resize(out.size() * 2 + replacement.size());
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
        std::memcpy(outPtr, replacement.data(), replacement.size());
        outPtr += replacement.size();
        outLeft -= replacement.size();
    }
    out.resize(outPtr - out.data());
    return out;
}

std::u16string fromUtf16le(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    // Built byte by byte so the result does not depend on the machine's byte order; the unsigned
    // casts stop 0xAC from sign-extending. Bytes 00 AC give 0xAC00.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string toUtf16le(std::u16string_view text) {
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

// U+FFFD with its low byte first, because convert copies it straight into UTF-16LE output.
const std::string_view kReplacementUtf16le("\xFD\xFF", 2);

}  // namespace

std::u16string utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    auto bad = [&] {
        throw Failure(failure::badText, "text is not valid UTF-8 at byte " + std::to_string(i));
    };
    while (i < bytes.size()) {
        unsigned char c = bytes[i];
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            bad();
        }
        // The sequence runs past the end: a two-byte lead at index 4 of a 5-byte text gives 4 + 1
        // >= 5.
        if (i + extra >= bytes.size() && extra > 0) bad();
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = bytes[i + k];
            if ((cc & 0xC0) != 0x80) bad();
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point each length may carry, indexed by continuation bytes. C0 80 decodes
        // to 0, under 0x80, and is refused as overlong.
        static constexpr char32_t minForLength[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) bad();
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, giving 0xD83D and
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so it is replaced and not
            // refused.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string cp949ToUtf16(std::string_view bytes) {
    return fromUtf16le(convert("UTF-16LE", "CP949", bytes, kReplacementUtf16le, true, "cp949"));
}

std::string utf16ToCp949(std::u16string_view text) {
    // The position in the error counts UTF-16LE bytes, so a failure at the third Hangul syllable
    // is reported at byte 4.
    return convert("CP949", "UTF-16LE", toUtf16le(text), {}, false,
                   "text has a character without a code page 949 form");
}

}  // namespace mailora
