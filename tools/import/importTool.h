#pragma once
// mailora-import's run: the files into the store, progress on err (a line a file and a counter
// at most every half second), the summary on out. Returns the exit status.

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace mailora {

int runImport(const std::string& dataFolder, const std::vector<std::string>& files,
              std::ostream& out, std::ostream& err, const std::atomic<bool>* cancel);

// The folder of the store for the folder --data gives (empty when it gives none).
using DataFolderOf = std::function<std::string(const std::string& given)>;

// The tool with its arguments (after the program's name): --help, --version and usage errors as
// every tool answers them, else the import. Returns the exit status.
int runImportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const DataFolderOf& dataFolderOf, const std::atomic<bool>* cancel);

}  // namespace mailora
