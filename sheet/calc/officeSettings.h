#pragma once
// Settings of the office's private profile that the program sets for the user.

#include <com/sun/star/uno/XComponentContext.hpp>

namespace mailora::calc {

// Whether the office asks, on each save of a file in a format other than its own (a CSV list),
// to keep that format. The program's lists are kept in their own format, so it does not ask.
void setAlienFormatWarning(const css::uno::Reference<css::uno::XComponentContext>& context,
                           bool warn);

}  // namespace mailora::calc
