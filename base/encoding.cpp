#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/failure.h"

namespace mailora {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openIconv(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Failure(failure::badText, std::string("text conversion ") + from + " to " + to +
                                            " is not available: " + std::strerror(errno));
    return IconvHandle(cd);
}

// Appends the conversion of in to out, growing out as needed. False when iconv refuses some
// byte of in; out then holds an unspecified part of the conversion.
bool convertInto(iconv_t cd, std::string_view in, std::string& out, size_t* stoppedAt = nullptr) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t used = out.size();
    out.resize(used + in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) {
            if (stoppedAt) *stoppedAt = in.size() - inLeft;
            out.resize(outPtr - out.data());
            return false;
        }
        used = outPtr - out.data();
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    out.resize(outPtr - out.data());
    return true;
}

// Throws Failure(badText) when iconv refuses the input.
std::string convertStrict(const char* to, const char* from, std::string_view in, const char* what) {
    IconvHandle cd = openIconv(to, from);
    std::string out;
    size_t stoppedAt = 0;
    if (!convertInto(static_cast<iconv_t>(cd.get()), in, out, &stoppedAt))
        throw Failure(failure::badText,
                      std::string(what) + " at byte " + std::to_string(stoppedAt));
    return out;
}

// The length of the code page 949 character that may start at bytes[i]: two for a lead byte
// with a byte after it, else one. Whether it is a valid character is iconv's to say.
size_t cp949CharLength(std::string_view bytes, size_t i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    return b >= 0x81 && b <= 0xFE && i + 1 < bytes.size() ? 2 : 1;
}

const std::string_view kReplacementUtf16le("\xFD\xFF", 2);

// Decodes bytes[begin, end) one character at a time: a character iconv refuses becomes U+FFFD
// and decoding goes on at its second byte. Returns where it stopped (end, or one past it when
// the last character spans end).
size_t decodeCp949ByCharacter(iconv_t cd, std::string_view bytes, size_t begin, size_t end,
                              std::string& out) {
    size_t i = begin;
    while (i < end) {
        const size_t length = cp949CharLength(bytes, i);
        const size_t used = out.size();
        if (convertInto(cd, bytes.substr(i, length), out)) {
            i += length;
        } else {
            out.resize(used);
            out += kReplacementUtf16le;
            ++i;
        }
    }
    return i;
}

// Code page 949 to UTF-16LE. Where iconv leaves its input pointer after refusing a sequence
// differs between sequences (glibc consumes some refused pairs whole), so it is never used:
// blocks that convert whole are taken as they are, and a block with a refused byte is decoded
// again character by character from its start.
std::string decodeCp949(std::string_view bytes) {
    constexpr size_t blockSize = 4096;
    IconvHandle handle = openIconv("UTF-16LE", "CP949");
    const auto cd = static_cast<iconv_t>(handle.get());
    std::string out;
    out.reserve(bytes.size() * 2);
    size_t begin = 0;
    while (begin < bytes.size()) {
        // The block ends on a character boundary, so no character is cut in two.
        size_t end = begin;
        while (end < bytes.size() && end - begin < blockSize) end += cp949CharLength(bytes, end);
        const size_t used = out.size();
        if (convertInto(cd, bytes.substr(begin, end - begin), out)) {
            begin = end;
        } else {
            out.resize(used);
            begin = decodeCp949ByCharacter(cd, bytes, begin, end, out);
        }
    }
    return out;
}

std::u16string fromUtf16le(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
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
        char32_t cp = 0;
        int extra = 0;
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
        if (i + extra >= bytes.size() && extra > 0) bad();
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = bytes[i + k];
            if ((cc & 0xC0) != 0x80) bad();
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t minForLength[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) bad();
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
    return fromUtf16le(decodeCp949(bytes));
}

std::string utf16ToCp949(std::u16string_view text) {
    return convertStrict("CP949", "UTF-16LE", toUtf16le(text),
                         "text has a character without a code page 949 form");
}

}  // namespace mailora
