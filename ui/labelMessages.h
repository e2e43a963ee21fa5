#pragma once
// The message boxes of the label windows: a print job that failed, and a worksheet that could not
// be read.

#include "base/failure.h"
#include "base/prompter.h"

namespace mailora::ui {

// The run stopped at the page; pages before it were printed. Page 0: a test page.
Message labelPrintFailure(const Failure& failure, int page);

// The worksheet of that name could not be read.
Message labelSheetFailure(const Failure& failure, const Text& sheet = u"원본");

}  // namespace mailora::ui
