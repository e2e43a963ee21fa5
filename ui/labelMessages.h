#pragma once
// The message boxes of the label windows: a print job that failed, a worksheet that could not be
// read, labels without a postcode, the PDF file saved, and the layout editor's unsaved changes.

#include "base/failure.h"
#include "base/prompter.h"
#include "labels/labelAddressCheck.h"
#include "labels/labelPostcodeCheck.h"

namespace mailora::ui {

// The run stopped at the page; pages before it were printed. Page 0: a test page.
Message labelPrintFailure(const Failure& failure, int page);

// The worksheet of that name could not be read.
Message labelSheetFailure(const Failure& failure, const Text& sheet = u"원본");

// Labels of the run would print without a postcode: 계속 prints them, 취소 prints nothing.
Message missingPostcodeQuestion(const labels::MissingPostcodes& missing);

// Before printing: labels whose address does not fit its box even at the smallest size.
Message cutAddressQuestion(const labels::CutAddresses& cut);

// The list's sheet could not be read: the labels cannot be printed; the failure by its number.
Message labelSheetUnreadMessage(const Failure& failure, const Text& sheet = u"원본");

// The list's window was closed: there is nothing to print from.
Message labelListClosedMessage();

// The pages went into the PDF file.
Message pdfSavedMessage(const QString& file, int pages);

// The layout editor closes with changes: 저장, 저장 안 함 or 취소 (back to the editor).
Message unsavedLayoutQuestion();

}  // namespace mailora::ui
