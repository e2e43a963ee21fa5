#pragma once
// The message boxes of the label windows: a print job that failed, and a worksheet that could not
// be read.

#include "batch/prompter.h"
#include "engine/failure.h"

namespace mailora::ui {

// The run stopped at the page; pages before it were printed. Page 0: a test page.
Message labelPrintFailure(const Failure& failure, int page);

Message labelSheetFailure(const Failure& failure);

}  // namespace mailora::ui
