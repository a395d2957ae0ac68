/*
 * Keeps the systems catalogue in the systems table behind TCatalogDb's lock. Every public method
 * takes that lock and uses statements prepared once in TStatements, and TResetAfter resets each
 * statement when its scope ends. Clist, Publish and Delete also run in one transaction each.
 * Publish and Delete first confirm through CheckOwner that the stored mail matches ignoring case
 * and that the stored hwdid matches exactly. List turns rows into wire fields, encoding title and
 * descr in Base64 and passing the other texts through ReplySafe.
 */
#include "system_store.h"

#include "request_fields.h"
#include "text_checks.h"

#include <ctime>

namespace pelko::service {

namespace {



} // namespace

// The statements belong to the shared connection, so they are built and finalised under the
// database lock and live as long as the store.
struct TSystemStore::TStatements {
    explicit TStatements(TSqliteDb& db)
        : List(db, "SELECT id, nums, olap, csize, title, descr, author, owner_mail, url, created,"
                   " downloads, last_download FROM systems WHERE clen = ?1 AND nums <= ?2"
                   " ORDER BY id"),
          Owner(db, "SELECT owner_mail, owner_hwdid FROM systems WHERE id = ?1"),
          Clist(db, "SELECT clist FROM systems WHERE id = ?1"),
          Count(db, "UPDATE systems SET downloads = downloads + 1, last_download = ?2"
                    " WHERE id = ?1"),
          Insert(db, "INSERT INTO systems (owner_mail, owner_hwdid, author, lcid, app_guid,"
                     " app_name, app_ver, nums, clen, olap, csize, title, descr, clist, url,"
                     " created, updated) VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7, ?8, ?9, ?10,"
                     " ?11, ?12, ?13, ?14, ?15, ?15)"),
          Update(db, "UPDATE systems SET author = ?2, lcid = ?3, app_guid = ?4, app_name = ?4,"
                     " app_ver = ?5, nums = ?6, clen = ?7, olap = ?8, csize = ?9, title = ?10,"
                     " descr = ?11, clist = ?12, url = ?13, updated = ?14 WHERE id = ?1"),
          Remove(db, "DELETE FROM systems WHERE id = ?1") {}

    TStatement List, Owner, Clist, Count, Insert, Update, Remove;
};

TSystemStore::TSystemStore(TCatalogDb& db) : db_(db) {
    const std::lock_guard lock(db_.Lock());
    sql_ = std::make_unique<TStatements>(db_.Db());
}

// Finalising touches the shared connection, so it happens under the same lock as every other use.
TSystemStore::~TSystemStore() {
    const std::lock_guard lock(db_.Lock());
    sql_.reset();
}

std::vector<TWireFields> TSystemStore::List(int comblen, int maxnums) {
    const std::lock_guard lock(db_.Lock());
    std::vector<TWireFields> rows;
    TStatement& q = sql_->List;
    const TResetAfter reset(q);
    // ?1 is the combination length and ?2 the upper bound on nums, so List(6, 20) gives every
    // 6-number system on at most 20 numbers, in id order.
    q.Reset().Bind(1, comblen).Bind(2, maxnums);
    while (q.Step()) {
        // A last_download of 0 or below means never downloaded and becomes an empty TDateTime
        // instead of the 1970 epoch.
        const std::int64_t last = q.Int(11);
        rows.push_back(
            {{"id", std::to_string(q.Int(0))},
             {"nums", std::to_string(q.Int(1))},
             {"olap", std::to_string(q.Int(2))},
             {"csize", std::to_string(q.Int(3))},
             {"title", EncodeBase64(q.TextView(4))},
             {"descr", EncodeBase64(q.TextView(5))},
             {"author", ReplySafe(q.TextView(6))},
             {"cl_mail", ReplySafe(q.TextView(7))},
             {"url", ReplySafe(q.TextView(8))},
             {"created", FormatWireDate(FromUnixSeconds(q.Int(9)))},
             {"downloads", std::to_string(q.Int(10))},
             {"last_download", FormatWireDate(last > 0 ? FromUnixSeconds(last) : TDateTime{})}});
    }
    return rows;
}

std::optional<std::string> TSystemStore::Clist(int id) {
    const std::lock_guard lock(db_.Lock());
    // The read and the counter update commit together, so a download is counted only when its list
    // was found; the early return leaves an untouched transaction to roll back.
    TTransaction transaction(db_.Db());
    std::string clist;
    {
        TStatement& q = sql_->Clist;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id);
        if (!q.Step()) return std::nullopt;
        clist = q.Text(0);
    }
    TStatement& q = sql_->Count;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id).Bind(2, NowSeconds()).Run();
    transaction.Commit();
    return clist;
}

// Takes no lock of its own: both callers already hold it inside their transaction, so the check
// and the write that follows see the same row.
void TSystemStore::CheckOwner(int id, const TClientIdentity& who) {
    TStatement& q = sql_->Owner;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id);
    if (!q.Step()) throw TRequestError(TMsg::SystemNotFound);
    if (AsciiLower(q.TextView(0)) != AsciiLower(who.Mail) || q.TextView(1) != who.Hwdid)
        throw TRequestError(TMsg::SystemNotYours);
}

int TSystemStore::Publish(const TSystemPublish& data) {
    const TClientIdentity& who = data.Who;
    const std::lock_guard lock(db_.Lock());
    TTransaction transaction(db_.Db());
    int id = data.Id;
    // A positive id updates that entry after the owner check; 0 or below inserts. Owner mail and
    // hwdid are bound only on insert, so Update never changes ownership.
    if (id > 0) {
        CheckOwner(id, who);
        TStatement& q = sql_->Update;
        const TResetAfter reset(q);
        q.Reset()
            .Bind(1, id)
            .Bind(2, who.Name)
            .Bind(3, who.Lcid)
            .Bind(4, who.AppId)
            .Bind(5, who.AppVersion)
            .Bind(6, data.Nums)
            .Bind(7, data.Clen)
            .Bind(8, data.Olap)
            .Bind(9, data.Csize)
            .Bind(10, data.Title)
            .Bind(11, data.Descr)
            .Bind(12, data.Clist)
            .Bind(13, data.Url)
            .Bind(14, NowSeconds())
            .Run();
    } else {
        TStatement& q = sql_->Insert;
        const TResetAfter reset(q);
        // ?5 fills both app_guid and app_name, and ?15 both created and updated.
        q.Reset()
            .Bind(1, who.Mail)
            .Bind(2, who.Hwdid)
            .Bind(3, who.Name)
            .Bind(4, who.Lcid)
            .Bind(5, who.AppId)
            .Bind(6, who.AppVersion)
            .Bind(7, data.Nums)
            .Bind(8, data.Clen)
            .Bind(9, data.Olap)
            .Bind(10, data.Csize)
            .Bind(11, data.Title)
            .Bind(12, data.Descr)
            .Bind(13, data.Clist)
            .Bind(14, data.Url)
            .Bind(15, NowSeconds())
            .Run();
        // Read before Commit and still under the lock, so no other insert on the connection can
        // come between.
        id = static_cast<int>(db_.Db().LastInsertId());
    }
    transaction.Commit();
    return id;
}

void TSystemStore::Delete(const TClientIdentity& who, int id) {
    const std::lock_guard lock(db_.Lock());
    TTransaction transaction(db_.Db());
    CheckOwner(id, who);
    TStatement& q = sql_->Remove;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id).Run();
    transaction.Commit();
}

} // namespace pelko::service
