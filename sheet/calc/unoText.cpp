/*
 * Converts text between the program's strings and UNO strings. The UTF-16 pair copies code units
 * with an explicit length, so an embedded null does not end the text; the UTF-8 pair goes through
 * an rtl byte string. Cell values and file paths are read through these same conversions.
 */
#include "sheet/calc/unoText.h"

#include <osl/file.hxx>

#include "base/failure.h"

namespace mailora::calc {

rtl::OUString toUno(TextView text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.data()),
                         static_cast<sal_Int32>(text.size()));
}

Text fromUno(const rtl::OUString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.getStr()),
                static_cast<size_t>(text.getLength()));
}

rtl::OUString toUno(const std::string& utf8) {
    return rtl::OStringToOUString(rtl::OString(utf8.data(), static_cast<sal_Int32>(utf8.size())),
                                  RTL_TEXTENCODING_UTF8);
}

std::string utf8(const rtl::OUString& text) {
    rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<size_t>(bytes.getLength()));
}

Text cellText(const css::uno::Any& value) {
    rtl::OUString text;
    if (value >>= text) return fromUno(text);
    double number = 0;
    // The type class is tested first because >>= would also widen integer and float values to a
    // double; those come back as empty text instead.
    if (value.getValueTypeClass() == css::uno::TypeClass_DOUBLE && (value >>= number))
        return numberText(number);
    return Text();
}

rtl::OUString fileUrl(const std::filesystem::path& path) {
    rtl::OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(toUno(path.string()), url) != osl::FileBase::E_None)
        throw Failure(failure::hostCallFailed, "not a usable file path: " + path.string());
    return url;
}

}  // namespace mailora::calc
