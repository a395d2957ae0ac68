#pragma once
// The service's one database file: opened, brought to the current schema, and shared by the
// scenario and system stores under one lock (SQLite takes one writer at a time anyway).

#include "sqlite_db.h"

#include <memory>
#include <mutex>
#include <string>

namespace pelko::service {

// The schema this service writes; PRAGMA user_version of the file.
inline constexpr int CATALOG_SCHEMA_VERSION = 1;

class TCatalogDb {
  public:
    // Creates the file and its tables, or upgrades an older one; throws TSqliteError, and
    // std::runtime_error for a file of a newer schema than this service knows.
    explicit TCatalogDb(const std::string& path);

    TSqliteDb& Db() { return db_; }
    // Held for every use of the connection and its statements.
    std::mutex& Lock() { return mutex_; }
    // A second connection for reads that need not wait for a writer's commit (WAL lets
    // readers go on during one), with its own lock.
    TSqliteDb& ReadDb() { return *reader_; }
    std::mutex& ReadLock() { return readMutex_; }

  private:
    void Migrate();

    TSqliteDb db_;
    std::mutex mutex_;
    std::unique_ptr<TSqliteDb> reader_; // opened once the schema is up to date
    std::mutex readMutex_;
};

} // namespace pelko::service
