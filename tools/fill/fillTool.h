#pragma once
// mailora-fill: the batch run on a workbook file, headless, with the local or the online address
// service. Returns the exit status.

#include <iostream>
#include <string>
#include <vector>

namespace mailora {

namespace fillExit {
inline constexpr int completed = 0;
inline constexpr int failed = 1;  // nothing saved
inline constexpr int usage = 2;
inline constexpr int incomplete = 3;  // saved, but rows were not reached (the service failed)
// stopped before the run: no consent, data changed, or the list's columns cannot be told
inline constexpr int stopped = 4;
}  // namespace fillExit

class Environment;

int runFillTool(const Environment& environment, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err);

}  // namespace mailora
