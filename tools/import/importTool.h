#pragma once
// mailora-import's run: the files into the store, progress on err (a line a file and a counter
// at most every half second), the summary on out. Returns the exit status.

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace mailora {

int runImport(const std::string& dataFolder, const std::vector<std::string>& files,
              std::ostream& out, std::ostream& err, const std::atomic<bool>* cancel);

}  // namespace mailora
