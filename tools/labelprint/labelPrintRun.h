#pragma once
// Prints the chosen pages of a recipients list with the label engine, the way the print dialog
// prints the worksheet: one print job per page, each with the header "p / total".

#include "tools/labelprint/labelPrintOptions.h"

namespace mailora::labelprint {

// Returns the process exit code; failures are reported on standard error.
int runLabelPrint(const LabelPrintOptions& options);

}  // namespace mailora::labelprint
