#pragma once
// The scenario catalogue: entries, their ratings and hiding, and download counts, in the
// database and in the in-memory list the list replies come from. Every change commits before
// the call returns, so an answered request survives a crash; refusals throw TRequestError.

#include "catalog_db.h"
#include "online/service_wire.h"
#include "script_list.h"
#include "service_log.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pelko::service {

struct TScriptPublish {
    int Id = -1;         // -1: a new entry
    TClientIdentity Who; // Name: the author's name, Lcid: the scenario's language
    bool Universal = false;
    bool Public = true;
    std::string Title, Descr, Script;
};

class TScriptStore {
  public:
    // Loads the list from the database and starts the writer of the download counts.
    TScriptStore(TCatalogDb& db, TServiceLog& log);
    // Writes the counts still pending.
    ~TScriptStore();
    TScriptStore(const TScriptStore&) = delete;
    TScriptStore& operator=(const TScriptStore&) = delete;

    TBodyParts ListReply(const TClientIdentity& who, int filter, bool gzip) const;
    // The scenario text, counting a download; nullopt when there is no such entry.
    std::optional<std::string> Script(int id);
    // The entry's id.
    int Publish(const TScriptPublish& data);
    void Delete(const TClientIdentity& who, int id);
    // -1 hides, 0 removes the user's rating, 1..5 rates.
    void SetRate(const TClientIdentity& who, int id, int value, const std::string& notes);
    // No entry but `id` has this title (titles compare without regard to ASCII case).
    bool TitleIsFree(int id, const std::string& title);
    // The ratings 1..5 of the entry, newest first: "key_cl_name", "rate", "created",
    // "app_name", "app_ver", "notes". nullopt when there is no such entry.
    std::optional<std::vector<TWireFields>> Rates(int id);

    // Download counts are kept in memory and written about once a second, so that the most
    // frequent request does not wait for a commit; at most that second is lost in a crash.
    void FlushDownloads();
    std::size_t Size() const { return list_.Size(); }

  private:
    struct TStatements;
    struct TPending {
        int Count = 0;
        std::int64_t Last = 0;
    };

    void Load();
    // Throws ScriptNotFound or ScriptNotYours.
    void CheckOwner(int id, const TClientIdentity& who);
    void FlushLoop();

    TCatalogDb& db_;
    TServiceLog& log_;
    std::unique_ptr<TStatements> sql_;
    std::unique_ptr<TStatement> readText_; // on the read connection
    TScriptList list_;

    std::mutex pendingMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<int, TPending> pending_;
    std::thread flusher_;
};

// The tags of a list row that change only with the entry itself.
std::string FixedListTags(int id, const std::string& authorName, const std::string& authorMail,
                          int lcid, const std::string& appName, const std::string& appVersion,
                          const std::string& appGuid, bool universal, bool isPublic,
                          std::int64_t created, const std::string& title, const std::string& descr);

} // namespace pelko::service
