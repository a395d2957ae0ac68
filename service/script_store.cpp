/*
 * Stores the catalogue's entries and ratings in SQLite and keeps the in-memory TScriptList in step
 * with them. Each change takes db_.Lock(), runs its checks and writes in one transaction, commits,
 * and only then changes the list, so the list never shows an uncommitted change. Script downloads
 * read the text through a separate read connection under ReadLock() and count into pending_. A
 * background thread writes those counts in one transaction about every FLUSH_EVERY, and the
 * destructor writes the rest. The statements used under the write lock are prepared once in
 * TStatements.
 */
#include "script_store.h"

#include "request_fields.h"
#include "text_checks.h"

#include <chrono>
#include <ctime>

namespace pelko::service {

namespace {

// Download counts reach the database about this late at most; the list shows them at once.
constexpr auto FLUSH_EVERY = std::chrono::seconds(1);



void AppendTag(std::string& out, const char* tag, std::string_view value) {
    out += '<';
    out += tag;
    out += '>';
    out += value;
    out += "</";
    out += tag;
    out += '>';
}

// Mails are compared without regard to ASCII case and installation secrets exactly, matching how
// OwnerKey builds its keys.
bool SameOwner(std::string_view mail, std::string_view hwdid, const TClientIdentity& who) {
    return AsciiLower(mail) == AsciiLower(who.Mail) && hwdid == who.Hwdid;
}

} // namespace

std::string FixedListTags(int id, const std::string& authorName, const std::string& authorMail,
                          int lcid, const std::string& appName, const std::string& appVersion,
                          const std::string& appGuid, bool universal, bool isPublic,
                          std::int64_t created, const std::string& title,
                          const std::string& descr) {
    std::string out;
    // The reserve covers the fixed tags plus the Base64 growth of 4 bytes per 3. A 30-byte title
    // and a 300-byte description reserve 300 + 440 = 740 bytes.
    out.reserve(300 + (title.size() + descr.size()) * 4 / 3);
    AppendTag(out, "id", std::to_string(id));
    // Names, mails and application texts go out as they are after ReplySafe. The title and
    // description go out as Base64.
    AppendTag(out, "key_cl_name", ReplySafe(authorName));
    AppendTag(out, "key_cl_mail", ReplySafe(authorMail));
    AppendTag(out, "key_cl_lcid", std::to_string(lcid));
    AppendTag(out, "app_name", ReplySafe(appName));
    AppendTag(out, "app_ver", ReplySafe(appVersion));
    AppendTag(out, "app_guid", ReplySafe(appGuid));
    AppendTag(out, "uniapps", universal ? "1" : "0");
    AppendTag(out, "publics", isPublic ? "1" : "0");
    AppendTag(out, "created", FormatWireDate(FromUnixSeconds(created)));
    AppendTag(out, "title", EncodeBase64(title));
    AppendTag(out, "descr", EncodeBase64(descr));
    return out;
}

// These statements are prepared on the write connection. Every use happens under db_.Lock(), and
// each use resets its statement afterwards through TResetAfter.
struct TScriptStore::TStatements {
    explicit TStatements(TSqliteDb& db)
        : Owner(db, "SELECT owner_mail, owner_hwdid FROM scripts WHERE id = ?1"),
          TitleTaken(db, "SELECT id FROM scripts WHERE title = ?1 AND id <> ?2 LIMIT 1"),
          Insert(db, "INSERT INTO scripts (owner_mail, owner_hwdid, author_name, lcid, app_guid,"
                     " app_name, app_ver, uniapps, publics, title, descr, script, created,"
                     " updated) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13,"
                     " ?13)"),
          Update(db, "UPDATE scripts SET author_name = ?2, lcid = ?3, app_guid = ?4,"
                     " app_name = ?5, app_ver = ?6, uniapps = ?7, publics = ?8, title = ?9,"
                     " descr = ?10, script = ?11, updated = ?12 WHERE id = ?1"),
          Created(db, "SELECT created FROM scripts WHERE id = ?1"),
          Remove(db, "DELETE FROM scripts WHERE id = ?1"),
          RateOwner(db, "SELECT rater_hwdid FROM script_rates"
                        " WHERE script_id = ?1 AND rater_mail = ?2"),
          PutRate(db, "INSERT OR REPLACE INTO script_rates (script_id, rater_mail, rater_hwdid,"
                      " rater_name, rate, notes, app_name, app_ver, created)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
          RemoveRate(db, "DELETE FROM script_rates WHERE script_id = ?1 AND rater_mail = ?2"),
          Rates(db, "SELECT rater_name, rate, created, app_name, app_ver, notes FROM script_rates"
                    " WHERE script_id = ?1 AND rate >= 1 ORDER BY created DESC, rater_mail"),
          Downloads(db, "UPDATE scripts SET downloads = downloads + ?2,"
                        " last_download = max(last_download, ?3) WHERE id = ?1") {}

    TStatement Owner, TitleTaken, Insert, Update, Created, Remove, RateOwner, PutRate, RemoveRate,
        Rates, Downloads;
};

TScriptStore::TScriptStore(TCatalogDb& db, TServiceLog& log) : db_(db), log_(log) {
    {
        const std::lock_guard lock(db_.Lock());
        // The statements are prepared and the list is loaded under the write lock. The flusher
        // thread starts only after the read statement exists too, so FlushLoop never sees a partly
        // built store.
        sql_ = std::make_unique<TStatements>(db_.Db());
        Load();
    }
    {
        const std::lock_guard lock(db_.ReadLock());
        readText_ =
            std::make_unique<TStatement>(db_.ReadDb(), "SELECT script FROM scripts WHERE id = ?1");
    }
    flusher_ = std::thread([this] { FlushLoop(); });
}

TScriptStore::~TScriptStore() {
    {
        const std::lock_guard lock(pendingMutex_);
        // stopping_ is set under pendingMutex_ so that the waiting flusher cannot miss it between
        // its check and its wait.
        stopping_ = true;
    }
    wake_.notify_all();
    flusher_.join();
    // The flusher has stopped before this last flush, so the counts gathered since its final round
    // are written here, and sql_ is still alive while they are.
    FlushDownloads();
    {
        const std::lock_guard lock(db_.ReadLock());
        readText_.reset();
    }
    const std::lock_guard lock(db_.Lock());
    sql_.reset();
}

void TScriptStore::Load() {
    TSqliteDb& db = db_.Db();
    std::vector<TListedScript> entries;
    // The column positions below follow this select list: 1 and 2 are the owner's mail and secret,
    // 3 the author name, 5 app_guid, 6 app_name, 7 app_ver, 10 the title and 11 the description.
    TStatement scripts(db, "SELECT id, owner_mail, owner_hwdid, author_name, lcid, app_guid,"
                           " app_name, app_ver, uniapps, publics, title, descr, created,"
                           " downloads, last_download FROM scripts ORDER BY id");
    while (scripts.Step()) {
        TListedScript e;
        e.Id = static_cast<int>(scripts.Int(0));
        e.OwnerKey = OwnerKey(scripts.Text(1), scripts.Text(2));
        e.Public = scripts.Int(9) != 0;
        e.Created = scripts.Int(12);
        e.Downloads = static_cast<int>(scripts.Int(13));
        e.LastDownload = scripts.Int(14);
        e.Fixed = std::make_shared<const std::string>(
            FixedListTags(e.Id, scripts.Text(3), scripts.Text(1), static_cast<int>(scripts.Int(4)),
                          scripts.Text(6), scripts.Text(7), scripts.Text(5), scripts.Int(8) != 0,
                          e.Public, e.Created, scripts.Text(10), scripts.Text(11)));
        entries.push_back(std::move(e));
    }
    std::vector<TScriptList::TLoadedRate> rates;
    // The rating figures are not read from the scripts table; TScriptList::Load counts them from
    // these rows.
    TStatement rated(db, "SELECT script_id, rater_mail, rater_hwdid, rate FROM script_rates");
    while (rated.Step())
        rates.push_back({OwnerKey(rated.Text(1), rated.Text(2)), static_cast<int>(rated.Int(0)),
                         static_cast<int>(rated.Int(3))});
    list_.Load(std::move(entries), rates);
}

TBodyParts TScriptStore::ListReply(const TClientIdentity& who, int filter, bool gzip) const {
    // Only the in-memory list is read; no database lock is taken.
    return list_.Reply(OwnerKey(who.Mail, who.Hwdid), filter, NowSeconds(), gzip);
}

std::optional<std::string> TScriptStore::Script(int id) {
    std::optional<std::string> text;
    {
        // Downloads go on while a publication or a rating waits for its commit.
        const std::lock_guard lock(db_.ReadLock());
        TStatement& q = *readText_;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id);
        // An id without a row gives nullopt, and no download is counted.
        if (!q.Step()) return std::nullopt;
        text = q.Text(0);
    }
    const std::int64_t now = NowSeconds();
    {
        const std::lock_guard lock(pendingMutex_);
        // The count is taken for the database flush and for the list separately. pendingMutex_ is
        // held only for this update.
        TPending& pending = pending_[id];
        ++pending.Count;
        pending.Last = now;
    }
    // The database lock orders this against a delete of the same entry.
    const std::lock_guard lock(db_.Lock());
    list_.CountDownload(id, now);
    return text;
}

void TScriptStore::CheckOwner(int id, const TClientIdentity& who) {
    TStatement& q = sql_->Owner;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id);
    // CheckOwner needs the caller to hold db_.Lock(), since it uses sql_. It throws ScriptNotFound
    // for an unknown id and ScriptNotYours for another owner.
    if (!q.Step()) throw TRequestError(TMsg::ScriptNotFound);
    if (!SameOwner(q.TextView(0), q.TextView(1), who)) throw TRequestError(TMsg::ScriptNotYours);
}

int TScriptStore::Publish(const TScriptPublish& data) {
    const TClientIdentity& who = data.Who;
    const std::int64_t now = NowSeconds();
    const std::lock_guard lock(db_.Lock());
    TTransaction transaction(db_.Db());
    std::int64_t created = now;
    // A positive Id edits an existing entry: the owner is checked and the original created time is
    // kept. Otherwise a new row is inserted with created = now.
    if (data.Id > 0) {
        CheckOwner(data.Id, who);
        TStatement& q = sql_->Created;
        const TResetAfter reset(q);
        q.Reset().Bind(1, data.Id);
        q.Step();
        created = q.Int(0);
    }
    {
        TStatement& q = sql_->TitleTaken;
        const TResetAfter reset(q);
        q.Reset().Bind(1, data.Title).Bind(2, data.Id);
        // A title used by any other entry refuses the publication. The throw leaves before Commit
        // and before the list is touched.
        if (q.Step()) throw TRequestError(TMsg::TitleTaken);
    }
    int id = data.Id;
    if (id > 0) {
        TStatement& q = sql_->Update;
        const TResetAfter reset(q);
        q.Reset()
            .Bind(1, id)
            .Bind(2, who.Name)
            .Bind(3, who.Lcid)
            .Bind(4, who.AppId)
            .Bind(5, who.AppId)
            .Bind(6, who.AppVersion)
            .Bind(7, data.Universal ? 1 : 0)
            .Bind(8, data.Public ? 1 : 0)
            .Bind(9, data.Title)
            .Bind(10, data.Descr)
            .Bind(11, data.Script)
            .Bind(12, now)
            .Run();
    } else {
        TStatement& q = sql_->Insert;
        const TResetAfter reset(q);
        q.Reset()
            .Bind(1, who.Mail)
            .Bind(2, who.Hwdid)
            .Bind(3, who.Name)
            .Bind(4, who.Lcid)
            .Bind(5, who.AppId)
            .Bind(6, who.AppId)
            .Bind(7, who.AppVersion)
            .Bind(8, data.Universal ? 1 : 0)
            .Bind(9, data.Public ? 1 : 0)
            .Bind(10, data.Title)
            .Bind(11, data.Descr)
            .Bind(12, data.Script)
            .Bind(13, now)
            .Run();
        // The new entry's id is the rowid SQLite just assigned.
        id = static_cast<int>(db_.Db().LastInsertId());
    }
    transaction.Commit();

    TListedScript entry;
    // Starting from the listed copy keeps its rating figures and downloads. Only the owner key,
    // visibility, created time and fixed tags are set anew.
    if (const auto old = list_.Find(id)) entry = *old; // keeps its ratings and downloads
    entry.Id = id;
    entry.OwnerKey = OwnerKey(who.Mail, who.Hwdid);
    entry.Public = data.Public;
    entry.Created = created;
    entry.Fixed = std::make_shared<const std::string>(
        FixedListTags(id, who.Name, who.Mail, who.Lcid, who.AppId, who.AppVersion, who.AppId,
                      data.Universal, data.Public, created, data.Title, data.Descr));
    list_.Put(std::move(entry));
    return id;
}

void TScriptStore::Delete(const TClientIdentity& who, int id) {
    const std::lock_guard lock(db_.Lock());
    TTransaction transaction(db_.Db());
    // The owner is checked inside the transaction, so the row cannot change owner between the
    // check and the delete.
    CheckOwner(id, who);
    TStatement& q = sql_->Remove;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id).Run();
    transaction.Commit();
    // The list also drops the id from every user's rating map.
    list_.Remove(id);
}

void TScriptStore::SetRate(const TClientIdentity& who, int id, int value,
                           const std::string& notes) {
    const std::lock_guard lock(db_.Lock());
    TTransaction transaction(db_.Db());
    {
        TStatement& q = sql_->Created;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id);
        // An unknown entry is refused before any rating row is read or written.
        if (!q.Step()) throw TRequestError(TMsg::ScriptNotFound);
    }
    {
        // One rating per address and entry, and only its own installation changes it.
        TStatement& q = sql_->RateOwner;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id).Bind(2, who.Mail);
        // For example, a mail that rated from installation X and now rates from installation Y is
        // refused, so X's rating stays unchanged.
        if (q.Step() && q.TextView(0) != who.Hwdid) throw TRequestError(TMsg::RatingNotYours);
    }
    // Value 0 deletes the rating row. Any other value (-1 hidden, or 1..5) writes it with INSERT
    // OR REPLACE, keyed by entry and mail.
    if (value == 0) {
        TStatement& q = sql_->RemoveRate;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id).Bind(2, who.Mail).Run();
    } else {
        TStatement& q = sql_->PutRate;
        const TResetAfter reset(q);
        q.Reset()
            .Bind(1, id)
            .Bind(2, who.Mail)
            .Bind(3, who.Hwdid)
            .Bind(4, who.Name)
            .Bind(5, value)
            .Bind(6, notes)
            .Bind(7, who.AppId)
            .Bind(8, who.AppVersion)
            .Bind(9, NowSeconds())
            .Run();
    }
    transaction.Commit();
    // The list keys the user by mail and secret, the same OwnerKey that Reply looks up.
    list_.SetRate(OwnerKey(who.Mail, who.Hwdid), id, value);
}

bool TScriptStore::TitleIsFree(int id, const std::string& title) {
    const std::lock_guard lock(db_.Lock());
    TStatement& q = sql_->TitleTaken;
    const TResetAfter reset(q);
    q.Reset().Bind(1, title).Bind(2, id);
    return !q.Step();
}

std::optional<std::vector<TWireFields>> TScriptStore::Rates(int id) {
    const std::lock_guard lock(db_.Lock());
    {
        TStatement& q = sql_->Created;
        const TResetAfter reset(q);
        q.Reset().Bind(1, id);
        // An unknown entry gives nullopt, while an entry without ratings gives an empty vector, so
        // the two cases stay distinct for the caller.
        if (!q.Step()) return std::nullopt;
    }
    std::vector<TWireFields> rows;
    TStatement& q = sql_->Rates;
    const TResetAfter reset(q);
    q.Reset().Bind(1, id);
    while (q.Step())
        rows.push_back({{"key_cl_name", ReplySafe(q.TextView(0))},
                        {"rate", std::to_string(q.Int(1))},
                        {"created", FormatWireDate(FromUnixSeconds(q.Int(2)))},
                        {"app_name", ReplySafe(q.TextView(3))},
                        {"app_ver", ReplySafe(q.TextView(4))},
                        {"notes", ReplySafe(q.TextView(5))}});
    return rows;
}

void TScriptStore::FlushDownloads() {
    std::unordered_map<int, TPending> pending;
    {
        const std::lock_guard lock(pendingMutex_);
        // The counts are swapped out under pendingMutex_, so downloads keep counting into an empty
        // map while this batch is written.
        pending.swap(pending_);
    }
    if (pending.empty()) return;
    try {
        const std::lock_guard lock(db_.Lock());
        TTransaction transaction(db_.Db());
        TStatement& q = sql_->Downloads;
        // Every pending id is written in one transaction, one statement run per id.
        for (const auto& [id, counted] : pending) {
            const TResetAfter reset(q);
            q.Reset().Bind(1, id).Bind(2, counted.Count).Bind(3, counted.Last).Run();
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        // On failure the swapped-out counts are only logged; they are not put back into pending_,
        // and the list keeps the counts it already shows.
        log_.Error(std::string("cannot write the download counts: ") + e.what());
    }
}

void TScriptStore::FlushLoop() {
    std::unique_lock lock(pendingMutex_);
    while (!stopping_) {
        // The wait returns after FLUSH_EVERY or as soon as the destructor sets stopping_ and
        // notifies.
        wake_.wait_for(lock, FLUSH_EVERY, [this] { return stopping_; });
        if (stopping_) break;
        // pendingMutex_ is released during the flush so that Script can keep counting and the
        // destructor can set stopping_.
        lock.unlock();
        FlushDownloads();
        lock.lock();
    }
}

} // namespace pelko::service
