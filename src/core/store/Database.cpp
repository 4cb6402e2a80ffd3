/*
 * Wraps one SQLite connection and its prepared statements, and reports failures as DatabaseError.
 * The connection, its statements and the two SQLite callbacks share one StatementWork: step() and
 * execute() zero its count, the progress handler raises it and stops work that runs too long, and
 * the busy handler times the wait for a lock with it. A statement from cached() comes reset; bind
 * its parameters, step it, and read its columns only while step() returns true. One connection
 * belongs to one thread at a time.
 */
#include "core/store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace pianta {

namespace {

// Between two looks at another program's lock.
constexpr int kBusyPollMilliseconds = 10;

bool interrupted(const StatementWork& work) {
    // Relaxed order is enough: the flag is a bare stop signal and no other data is read on the
    // strength of it.
    return work.interrupt && work.interrupt->load(std::memory_order_relaxed);
}

// SQLite's progress handler: non-zero stops the statement.
int checkProgress(void* context) {
    auto* work = static_cast<StatementWork*>(context);
    // Called about every kProgressInterval virtual machine instructions, so the limit measures
    // work done, not time. A stopped statement fails with SQLITE_INTERRUPT.
    return ++work->checks > kStatementChecks || interrupted(*work) ? 1 : 0;
}

// SQLite's busy handler: non-zero tries the lock again.
int waitForLock(void* context, int attempt) {
    auto* work = static_cast<StatementWork*>(context);
    const auto now = std::chrono::steady_clock::now();
    // SQLite counts attempts from 0 for each lock it waits on, so every wait gets the full
    // timeout. Returning 0 gives up; with a timeout of zero that happens on the first call, as 0
    // >= 0.
    if (attempt == 0) work->busySince = now;
    if (interrupted(*work) || now - work->busySince >= work->busyTimeout) return 0;
    sqlite3_sleep(kBusyPollMilliseconds);
    return 1;
}

} // namespace

[[noreturn]] void throwDatabaseError(sqlite3* db, int code) {
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes 10,
    // SQLITE_IOERR.
    throw DatabaseError(code & 0xff, systemError, message);
}

Statement::Statement(sqlite3* db, StatementWork* work, std::string_view sql) : db_(db), work_(work) {
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    // When preparing fails SQLite leaves statement_ null, so nothing leaks although the destructor
    // does not run after a throw here.
    if (code != SQLITE_OK) fail(code);
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// The moved-from statement is left null, and finalizing null does nothing, so the SQLite statement
// is finalized once.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), work_(other.work_), statement_(std::exchange(other.statement_, nullptr)) {}

void Statement::fail(int code) const {
    throwDatabaseError(db_, code);
}

Statement& Statement::bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) fail(code);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so the caller's text may be gone
    // by the time the statement is stepped.
    const int code =
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) fail(code);
    return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& bytes) {
    const int code = sqlite3_bind_blob64(statement_, index, bytes.constData(),
                                         static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) fail(code);
    return *this;
}

Statement& Statement::bindNull(int index) {
    const int code = sqlite3_bind_null(statement_, index);
    if (code != SQLITE_OK) fail(code);
    return *this;
}

bool Statement::step() {
    // The allowance is for one step: a long result read row by row is not stopped for its total
    // length, a single step that searches too long is.
    work_->checks = 0;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) {
        // Resetting at the end lets go of the statement's locks and readies it to run again with
        // the same bindings.
        sqlite3_reset(statement_);
        return false;
    }
    // The error belongs to the connection until the statement is reset; read it first.
    const int systemError = sqlite3_system_errno(db_);
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement_);
    throw DatabaseError(code & 0xff, systemError, message);
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the bindings, and a parameter not bound next time would silently
    // reuse its old value; cleared, it is NULL.
    sqlite3_clear_bindings(statement_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!bytes) return {};
    // The length is asked for after the text, because reading the text may convert the value and
    // change its size. Taking it from SQLite also keeps zero bytes inside the text.
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

QByteArray Statement::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // SQLite gives a null pointer for an empty blob as well as for NULL; isNull() tells them
    // apart.
    if (!bytes) return {};
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

Database Database::openFile(const std::filesystem::path& file, bool readOnly) {
    // SQLite takes file names in UTF-8 on every platform, whatever the native encoding of paths
    // is.
    const std::u8string name = file.u8string();
    // One thread uses each connection: SQLite's own locking of the connection is not needed. A link in
    // place of the file is refused, not followed.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the error and must be
        // closed; the error is read first because closing discards it.
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        throw DatabaseError(code & 0xff, systemError, message);
    }
    return Database(db);
}

Database::Database(sqlite3* db) : db_(db), work_(std::make_unique<StatementWork>()) {
    sqlite3_extended_result_codes(db_, 1);
    // A file may come from elsewhere: its schema runs no function with side effects, no statement may
    // damage the file on purpose, and the program makes no trigger or view, so none of the file's runs.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // SQLite keeps this raw pointer. StatementWork lives on the heap so that its address stays the
    // same when the Database is moved.
    sqlite3_progress_handler(db_, kProgressInterval, checkProgress, work_.get());
}

Database Database::openInMemory() {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DatabaseError(code & 0xff, 0, sqlite3_errstr(code));
    }
    return Database(db);
}

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), work_(std::move(other.work_)),
      statements_(std::move(other.statements_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // The old connection goes before work_ is replaced, as its callbacks and statements point
        // to the old one.
        close();
        db_ = std::exchange(other.db_, nullptr);
        work_ = std::move(other.work_);
        statements_ = std::move(other.statements_);
    }
    return *this;
}

void Database::close() {
    // Statements are finalized before their connection; SQLite would otherwise put off the real
    // close until the last of them is gone. A second close() finds nothing to do.
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::isReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool Database::inTransaction() const {
    // SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void Database::execute(const std::string& sql) {
    // Zeroed once for the whole text, so several statements in sql share one allowance.
    work_->checks = 0;
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throwDatabaseError(db_, code);
}

Statement& Database::cached(const std::string& sql) {
    // Found by exact text, so changing values should be bound, not written into the SQL. Asking
    // for the same text again restarts the same statement, which ends a read still going on
    // through an earlier reference.
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<Statement>(db_, work_.get(), sql)).first;
    found->second->reset();
    return *found->second;
}

std::int64_t Database::integer(const std::string& sql) {
    Statement statement(db_, work_.get(), sql);
    // No row and a NULL both give 0.
    return statement.step() ? statement.integer(0) : 0;
}

std::string Database::text(const std::string& sql) {
    Statement statement(db_, work_.get(), sql);
    return statement.step() ? statement.text(0) : std::string();
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout) {
    work_->busyTimeout = timeout;
    sqlite3_busy_handler(db_, waitForLock, work_.get());
}

void Database::setInterrupt(const std::atomic<bool>* interrupt) {
    // Only the pointer is kept: the flag must outlive its use here, and null switches the check
    // off.
    work_->interrupt = interrupt;
}

int Database::setLengthLimit(int bytes) {
    // Returns the limit that held before, so a caller can put it back; a negative number changes
    // nothing.
    return sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, bytes);
}

void Database::copyFrom(Database& source) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
    if (!backup) throwDatabaseError(db_, sqlite3_errcode(db_));
    // -1 copies all remaining pages in one step. Finishing comes before either result is checked,
    // because it frees the backup even after a failed step.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) throwDatabaseError(source.db_, stepped);
    if (finished != SQLITE_OK) throwDatabaseError(db_, finished);
}

// With kept at 3, OFFSET 2 finds the third newest time and older rows go; rows sharing that time
// stay, so more than three may remain. With fewer rows the subquery is NULL and the comparison
// matches nothing. A kept below 1 counts as 1. The names become part of the SQL unquoted, so they
// must be the program's own.
void deleteAllButNewest(Database& db, const std::string& table, const std::string& timeColumn, int kept) {
    // The time of the kept-th newest row; nothing is deleted when there are no more rows than that.
    db.cached("DELETE FROM " + table + " WHERE " + timeColumn + " < (SELECT " + timeColumn + " FROM " +
              table + " ORDER BY " + timeColumn + " DESC LIMIT 1 OFFSET ?)")
        .bind(1, static_cast<std::int64_t>(std::max(kept - 1, 0)))
        .run();
}

} // namespace pianta
