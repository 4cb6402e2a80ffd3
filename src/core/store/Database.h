#pragma once
// One SQLite connection and the statements prepared on it, used by the store thread alone.
//
// Every failure throws DatabaseError with SQLite's result code and the system's error number, so that a
// job on the store thread is written straight and its caller decides what the failure means to the user.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace pianta {

class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(int code, int systemError, const std::string& message)
        : std::runtime_error(message), code_(code), systemError_(systemError) {}
    // SQLite's primary result code (SQLITE_FULL, SQLITE_BUSY, ...).
    int code() const { return code_; }
    // The operating system's error number of the failed call, 0 when none.
    int systemError() const { return systemError_; }

  private:
    int code_;
    int systemError_;
};

// How much one statement may do: SQLite is asked every kProgressInterval of its instructions whether
// to go on, and a statement stops (SQLITE_INTERRUPT) after kStatementChecks such asks, or at the first
// one after interrupt was raised from another thread. The store's costliest statements (trimming a
// listing record of 100,000 releases, a page of the cache at its largest) take some thousands of asks;
// a file crafted to run a query without end stops within a second.
inline constexpr int kProgressInterval = 1000;
inline constexpr std::uint64_t kStatementChecks = 100'000;

struct StatementWork {
    std::uint64_t checks = 0;                        // asks of the statement running now
    const std::atomic<bool>* interrupt = nullptr;    // raised: every statement stops at once
    std::chrono::milliseconds busyTimeout{0};        // how long another program's lock is waited for
    std::chrono::steady_clock::time_point busySince; // when the wait for the current lock began
};

// One prepared statement. Bind parameters count from 1, columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, StatementWork* work, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, const QByteArray& bytes);
    Statement& bindNull(int index);

    // Runs to the next row: true when there is one, false when the statement is done (and reset). A
    // statement left on a row holds its read of the database until reset(): reset it after the rows
    // it needs.
    bool step();
    // Runs a statement that gives no rows.
    void run();
    // Ready to run again, parameters cleared.
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    QByteArray blob(int column) const;

  private:
    [[noreturn]] void fail(int code) const;

    sqlite3* db_;
    StatementWork* work_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
  public:
    // Opens (and with create, makes) the file; throws when it cannot, and when the file is a symbolic
    // link. A file may come from elsewhere: its triggers and views never run, no function of its schema
    // has side effects, no statement may damage the file on purpose, and every statement's work is
    // bounded (StatementWork).
    static Database openFile(const std::filesystem::path& file, bool readOnly);
    static Database openInMemory();

    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Whether the connection may not write (a read-only file, or one opened so).
    bool isReadOnly() const;
    bool inTransaction() const;

    // Runs one or more statements that give no rows.
    void execute(const std::string& sql);
    // A statement of this connection, prepared once and kept: reset and ready to bind.
    Statement& cached(const std::string& sql);
    // The single integer a pragma or a query gives (0 when it gives no row).
    std::int64_t integer(const std::string& sql);
    // The single text a pragma or a query gives ("" when it gives no row).
    std::string text(const std::string& sql);

    // How long a statement waits for another program's lock; the wait ends early once interrupt is
    // raised.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // Raised (from any thread), it stops the statement running and fails every later one at once: the
    // program is ending. It must outlive the connection.
    void setInterrupt(const std::atomic<bool>* interrupt);
    // The longest text, blob or row the connection reads or writes: a longer one fails the statement
    // (SQLITE_TOOBIG) before it is read into memory. The former limit.
    int setLengthLimit(int bytes);
    // Copies every page of source into this connection's main database (SQLite's backup).
    void copyFrom(Database& source);
    // Closes now; the statements go first.
    void close();

    sqlite3* handle() const { return db_; }

  private:
    explicit Database(sqlite3* db);

    sqlite3* db_ = nullptr;
    // On the heap: SQLite's handlers keep its address while the Database moves.
    std::unique_ptr<StatementWork> work_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

// Deletes the rows of table beyond the kept newest by timeColumn (ties at the edge are kept). For the
// store's own tables and columns: the names go into the SQL as they are.
void deleteAllButNewest(Database& db, const std::string& table, const std::string& timeColumn, int kept);

// Throws the DatabaseError of the connection's last failure with code.
[[noreturn]] void throwDatabaseError(sqlite3* db, int code);

} // namespace pianta
