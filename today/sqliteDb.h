#pragma once
// A thin hold on SQLite for the store: a connection and prepared statements with bound
// parameters (no SQL is ever built from data). A failing call throws Failure with SQLite's text;
// a full disk is fileNotFound ("cannot be written"), a damaged file badFileFormat.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mailora::today {

class Database {
  public:
    Database() = default;
    // readOnly opens an existing file only.
    Database(const std::string& path, bool readOnly);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    void exec(const char* sql);
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(int rc, const std::string& what) const;
    void close();

  private:
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    Statement() = default;
    Statement(const Database& db, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    // A row ready (true) or the statement done (false); resets itself when done.
    bool step();
    // Runs to the end and resets.
    void run();
    // Binds the values to ?1, ?2, ... in their order, then runs.
    template <typename... Values>
    void runWith(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        run();
    }
    void reset();
    explicit operator bool() const { return stmt_ != nullptr; }

    std::int64_t integer(int column) const;
    std::string_view text(int column) const;

  private:
    const Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace mailora::today
