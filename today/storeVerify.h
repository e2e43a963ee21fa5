#pragma once
// The quick check a store gets before it is read or carried over: an SQLite file of the store's
// schema version whose size is its page count times its page size (a cut file fails). The full
// check (PRAGMA quick_check) is run on every new store before it replaces the old one.

#include <string>

namespace mailora::today {

// Throws Failure(badFileFormat) when path is not a complete store of this version.
void verifyStoreFile(const std::string& path);

}  // namespace mailora::today
