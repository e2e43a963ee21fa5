#pragma once
// mailora-fill: the batch run on a workbook file, headless, with the local or the online address
// service. Returns the exit status.

#include <iostream>
#include <string>
#include <vector>

#include "tools/fill/fillOptions.h"

namespace mailora {

class Environment;

int runFillTool(const Environment& environment, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err);

}  // namespace mailora
