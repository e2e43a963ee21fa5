#pragma once
// Conversions between the program's UTF-16 text and UNO strings, file paths and URLs, and the
// text of a cell value.

#include <com/sun/star/uno/Any.hxx>
#include <filesystem>
#include <rtl/ustring.hxx>
#include <string>

#include "base/text.h"

namespace mailora::calc {

rtl::OUString toUno(TextView text);
Text fromUno(const rtl::OUString& text);
rtl::OUString toUno(const std::string& utf8);
std::string utf8(const rtl::OUString& text);

// The file URL of a local path; Failure(hostCallFailed) when the path has none.
rtl::OUString fileUrl(const std::filesystem::path& path);

// A value as getDataArray returns it: text as it stands, a number as its decimal text, anything
// else (an empty cell, an error) as empty text.
Text cellText(const css::uno::Any& value);

}  // namespace mailora::calc
