#pragma once
// Prints the chosen page of a recipients file with the label engine, the way the print dialog
// prints one page of the worksheet.

#include "labelPrintOptions.h"

namespace mailora::labelprint {

// Returns the process exit code; failures are reported on standard error.
int runLabelPrint(const LabelPrintOptions& options);

}  // namespace mailora::labelprint
