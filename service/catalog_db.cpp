#include "catalog_db.h"

#include <stdexcept>

namespace pelko::service {

namespace {

// Each step takes the file from version i to i + 1. Steps are only ever appended: a
// released step never changes, so every older file goes through the same path.
const char* const MIGRATIONS[] = {
    // 0 -> 1: the scenario and system catalogues.
    R"sql(
CREATE TABLE scripts (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_mail    TEXT    NOT NULL,
    owner_hwdid   TEXT    NOT NULL,
    author_name   TEXT    NOT NULL,
    lcid          INTEGER NOT NULL,
    app_guid      TEXT    NOT NULL,
    app_name      TEXT    NOT NULL,
    app_ver       TEXT    NOT NULL,
    uniapps       INTEGER NOT NULL CHECK (uniapps IN (0, 1)),
    publics       INTEGER NOT NULL CHECK (publics IN (0, 1)),
    title         TEXT    NOT NULL UNIQUE COLLATE NOCASE,
    descr         TEXT    NOT NULL,
    script        TEXT    NOT NULL,
    created       INTEGER NOT NULL,
    updated       INTEGER NOT NULL,
    downloads     INTEGER NOT NULL DEFAULT 0,
    last_download INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE script_rates (
    script_id   INTEGER NOT NULL REFERENCES scripts(id) ON DELETE CASCADE,
    rater_mail  TEXT    NOT NULL COLLATE NOCASE,
    rater_hwdid TEXT    NOT NULL,
    rater_name  TEXT    NOT NULL,
    rate        INTEGER NOT NULL CHECK (rate = -1 OR rate BETWEEN 1 AND 5),
    notes       TEXT    NOT NULL,
    app_name    TEXT    NOT NULL,
    app_ver     TEXT    NOT NULL,
    created     INTEGER NOT NULL,
    PRIMARY KEY (script_id, rater_mail)
) WITHOUT ROWID;
CREATE TABLE systems (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_mail    TEXT    NOT NULL,
    owner_hwdid   TEXT    NOT NULL,
    author        TEXT    NOT NULL,
    lcid          INTEGER NOT NULL,
    app_guid      TEXT    NOT NULL,
    app_name      TEXT    NOT NULL,
    app_ver       TEXT    NOT NULL,
    nums          INTEGER NOT NULL,
    clen          INTEGER NOT NULL,
    olap          INTEGER NOT NULL,
    csize         INTEGER NOT NULL,
    title         TEXT    NOT NULL,
    descr         TEXT    NOT NULL,
    clist         TEXT    NOT NULL,
    url           TEXT    NOT NULL,
    created       INTEGER NOT NULL,
    updated       INTEGER NOT NULL,
    downloads     INTEGER NOT NULL DEFAULT 0,
    last_download INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX systems_kind ON systems(clen, nums);
)sql",
};

// Adding a step without raising CATALOG_SCHEMA_VERSION, or the reverse, stops the build at the
// static_assert below, so no step is left unrun and MIGRATIONS is never indexed past its end.
constexpr int KNOWN_VERSIONS = static_cast<int>(std::size(MIGRATIONS));
static_assert(KNOWN_VERSIONS == CATALOG_SCHEMA_VERSION);

} // namespace

TCatalogDb::TCatalogDb(const std::string& path) : db_(path) {
    Migrate();
    reader_ = std::make_unique<TSqliteDb>(path);
}

void TCatalogDb::Migrate() {
    const int version = db_.UserVersion();
    // A file written by a newer service is refused before anything is touched; a file already at
    // the current version runs no step at all.
    if (version > CATALOG_SCHEMA_VERSION)
        throw std::runtime_error("the database has schema version " + std::to_string(version) +
                                 ", newer than this service's " +
                                 std::to_string(CATALOG_SCHEMA_VERSION));
    // The missing steps run in order: a file at version 0 runs MIGRATIONS[0] and is stamped 1. If
    // a step throws, its work and its stamp are left uncommitted, and the file stays at the last
    // version that was committed.
    for (int step = version; step < CATALOG_SCHEMA_VERSION; ++step) {
        // The step and its version number commit together or not at all.
        TTransaction transaction(db_);
        db_.Exec(MIGRATIONS[step]);
        db_.SetUserVersion(step + 1);
        transaction.Commit();
    }
}

} // namespace pelko::service
