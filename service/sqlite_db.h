#pragma once
// A thin owner of one SQLite connection and its prepared statements. Errors throw
// TSqliteError with SQLite's own text; nothing here knows the catalogue.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pelko::service {

class TSqliteError : public std::runtime_error {
  public:
    TSqliteError(int code, const std::string& text) : std::runtime_error(text), Code(code) {}
    int Code;
};

class TStatement;

class TSqliteDb {
  public:
    // Opens (creating when missing) the file in WAL mode with foreign keys, a busy time-out
    // and full synchronisation: a commit is on the disk before the caller answers anyone.
    explicit TSqliteDb(const std::string& path);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    void Exec(std::string_view sql);
    int UserVersion();
    void SetUserVersion(int version);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// A statement prepared once and reset after every use. Columns and parameters count from 0
// and from 1, as in SQLite.
class TStatement {
  public:
    TStatement(TSqliteDb& db, std::string_view sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // Clears the previous use: call before binding.
    TStatement& Reset();
    TStatement& Bind(int index, std::int64_t value);
    TStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    TStatement& Bind(int index, std::string_view text);
    // true while rows come.
    bool Step();
    // Runs a statement that gives no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::string_view TextView(int column) const; // valid until the next Step or Reset

  private:
    TSqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets the statement when the scope ends, so no finished or abandoned query keeps a read
// snapshot open (that would hold back the WAL checkpoints).
class TResetAfter {
  public:
    explicit TResetAfter(TStatement& statement) : statement_(statement) {}
    ~TResetAfter() { statement_.Reset(); }
    TResetAfter(const TResetAfter&) = delete;
    TResetAfter& operator=(const TResetAfter&) = delete;

  private:
    TStatement& statement_;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit().
class TTransaction {
  public:
    explicit TTransaction(TSqliteDb& db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

  private:
    TSqliteDb& db_;
    bool done_ = false;
};

} // namespace pelko::service
