/*
 * Tests run from the cheapest up and stop at the first that fails: the file exists, its length
 * matches its pages, its schema number matches. Existence is tested before opening, so a missing
 * store is reported as fileNotFound and not as a damaged one.
 */
#include "today/storeVerify.h"

#include <sys/stat.h>

#include "base/failure.h"
#include "today/sqliteDb.h"
#include "today/storeSchema.h"

namespace mailora::today {

void verifyStoreFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw Failure(failure::fileNotFound, "no postcode store at " + path);
    const Database db(path, true);
    // A query without a row gives -1, which neither test below accepts.
    auto number = [&](const char* sql) -> long long {
        Statement s(db, sql);
        const long long v = s.step() ? s.integer(0) : -1;
        s.reset();
        return v;
    };
    const long long pages = number("PRAGMA page_count"), pageSize = number("PRAGMA page_size");
    // With 4096-byte pages, 100 pages need exactly 409600 bytes.
    if (pages <= 0 || pages * pageSize != static_cast<long long>(st.st_size))
        throw Failure(failure::badFileFormat,
                      "the postcode store " + path + " is cut short or damaged");
    if (number("SELECT value FROM meta WHERE key = 'schema'") != storeSchemaVersion)
        throw Failure(failure::badFileFormat,
                      "the postcode store " + path + " is of another version");
}

}  // namespace mailora::today
