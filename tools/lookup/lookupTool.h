#pragma once
// mailora-lookup: address lines in, postcode and status out, against the local book only.

#include <iosfwd>
#include <string>

namespace mailora {

// Runs the tool with its command line; returns the exit status (0 ok, 1 bad input lines,
// 2 usage or book errors, or an input file that is a folder or cannot be read).
// defaultDataDirectory is the book's folder when --data gives none, defaultStoreDirectory the
// folder of the store of today's postcodes then (empty: the book's).
int runLookupTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& defaultDataDirectory = {},
                  const std::string& defaultStoreDirectory = {});

}  // namespace mailora
