/*
 * Wraps a SQLite connection and its prepared statements in types that own their handles and can be
 * moved but not copied. Errors in opening, preparing, binding and stepping become a Failure. A
 * Statement keeps a pointer to its Database for reporting errors, so the Database must stay in
 * place while the Statement is in use. The usual round is to bind from index 1 and step until
 * false, which leaves the statement reset for the next round.
 */
#include "today/sqliteDb.h"

#include <sqlite3.h>

#include <utility>

#include "base/failure.h"

namespace mailora::today {

Database::Database(const std::string& path, bool readOnly) {
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at
    // once.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message is copied before close(), which
        // is called here because a throwing constructor gets no destructor call.
        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        throw Failure(failure::fileNotFound, "cannot open the postcode store " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::fail(int rc, const std::string& what) const {
    // Extended codes keep the primary code in the low byte: 778 (a failed write) & 0xFF is 10,
    // SQLITE_IOERR.
    const int primary = rc & 0xFF;
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
        throw Failure(failure::fileNotFound, "the postcode store cannot be written (" + why + ")");
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        throw Failure(failure::badFileFormat, "the postcode store is damaged (" + why + ")");
    throw Failure(failure::badFileFormat, what + ": " + why);
}

void Database::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
}

Statement::Statement(const Database& db, const char* sql) : db_(&db) {
    const int rc =
        sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, sql);
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) db_->fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end after this call.
    const int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_->fail(rc, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Resetting keeps the bound values, so a statement can run again with only some of them
    // changed.
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE) db_->fail(rc, sqlite3_sql(stmt_));
    return false;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// The view points into SQLite's memory and ends with the next step or reset; NULL gives an empty
// view.
std::string_view Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace mailora::today
