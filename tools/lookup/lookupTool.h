#pragma once
// mailora-lookup: address lines in, postcode and status out, against the local book only.

#include <iosfwd>

namespace mailora {

// Runs the tool with its command line; returns the exit status (0 ok, 1 bad input lines,
// 2 usage or book errors, or an input file that is a folder or cannot be read).
int runLookupTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace mailora
