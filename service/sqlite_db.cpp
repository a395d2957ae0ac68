/*
 * Wraps the SQLite C API in owning classes. TSqliteDb opens one connection in WAL mode with full
 * syncing and foreign keys, and TStatement prepares, binds, steps and reads the columns of one
 * statement. TTransaction holds a BEGIN IMMEDIATE until Commit, or rolls back in its destructor.
 * Failing calls here throw TSqliteError with SQLite's code and message.
 */
#include "sqlite_db.h"

#include <sqlite3.h>

namespace pelko::service {

namespace {

// Another process (a backup, the sqlite3 shell) may hold the file for a moment.
constexpr int BUSY_TIMEOUT_MS = 5000;

// Uses the connection's own message when a handle is known, otherwise the generic text for the
// code.
[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
    throw TSqliteError(code,
                       std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

} // namespace

TSqliteDb::TSqliteDb(const std::string& path) {
    // CREATE makes the file when missing, and FULLMUTEX serializes use of the one connection
    // across threads.
    const int code = sqlite3_open_v2(
        path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    if (code != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so its message is read before
        // the handle is closed.
        const std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw TSqliteError(code, "cannot open the database " + path + ": " + text);
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    // Extended codes make TSqliteError carry the finer result code instead of only the primary
    // one.
    sqlite3_extended_result_codes(db_, 1);
    try {
        Exec("PRAGMA journal_mode = WAL");
        // With WAL, synchronous FULL syncs the log on every commit, so a committed change survives
        // a crash.
        Exec("PRAGMA synchronous = FULL");
        Exec("PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

TSqliteDb::~TSqliteDb() {
    // The last connection to close checkpoints the WAL into the main file.
    sqlite3_close_v2(db_);
}

void TSqliteDb::Exec(std::string_view sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string text = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw TSqliteError(code, text + " (" + std::string(sql.substr(0, 60)) + ")");
    }
}

int TSqliteDb::UserVersion() {
    TStatement read(*this, "PRAGMA user_version");
    read.Step();
    return static_cast<int>(read.Int(0));
}

void TSqliteDb::SetUserVersion(int version) {
    Exec("PRAGMA user_version = " + std::to_string(version));
}

std::int64_t TSqliteDb::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int TSqliteDb::Changes() const {
    return sqlite3_changes(db_);
}

TStatement::TStatement(TSqliteDb& db, std::string_view sql) : db_(db) {
    // Only the first statement in sql is prepared, since the tail pointer is not asked for;
    // PERSISTENT tells SQLite the statement will be reused many times.
    const int code = sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (code != SQLITE_OK) Fail(db.Handle(), code, "prepare");
}

TStatement::~TStatement() {
    sqlite3_finalize(stmt_);
}

TStatement& TStatement::Reset() {
    // Resetting allows the statement to run again, and clearing turns every parameter back to NULL
    // so values from the last run do not carry over.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

TStatement& TStatement::Bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(stmt_, index, value);
    if (code != SQLITE_OK) Fail(db_.Handle(), code, "bind");
    return *this;
}

TStatement& TStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    const int code =
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) Fail(db_.Handle(), code, "bind");
    return *this;
}

bool TStatement::Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Any code other than ROW or DONE throws; Fail is noreturn, so no value is returned here.
    Fail(db_.Handle(), code, "step");
}

void TStatement::Run() {
    while (Step()) {
    }
}

std::int64_t TStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string TStatement::Text(int column) const {
    return std::string(TextView(column));
}

std::string_view TStatement::TextView(int column) const {
    // A NULL column gives an empty view; the view stays valid only until the next Step, Reset or
    // finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

TTransaction::TTransaction(TSqliteDb& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here under the
    // busy timeout, not at the first write.
    db_.Exec("BEGIN IMMEDIATE");
}

TTransaction::~TTransaction() {
    // done_ is set only after COMMIT succeeds, so a failed Commit still leaves the rollback to
    // this destructor.
    if (done_) return;
    try {
        db_.Exec("ROLLBACK");
    } catch (...) {
        // The connection rolls back by itself when a statement failed mid-way.
    }
}

void TTransaction::Commit() {
    db_.Exec("COMMIT");
    done_ = true;
}

} // namespace pelko::service
