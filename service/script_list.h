#pragma once
// The scenario catalogue's list as the service answers it, kept in memory beside the
// database (which stays the truth; the list is loaded from it at start and changed only
// after a commit). Entries sit in blocks of consecutive ids; a block never changes once
// published, a change makes a new copy of its block. So a list reply copies a few pointers
// under a short lock and then reads without any: writers never wait for a reply of several
// megabytes, and a reply never sees half a change.
//
// Most of a reply is the same for everybody: the public entries with no rating of the user.
// Each block keeps that text, and its deflated form, made once; only the blocks where the
// user's view differs (their ratings, hidden or own private entries) are written and
// compressed for the request.

#include "body_parts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelko::service {

struct TListedScript {
    int Id = 0;
    std::string OwnerKey; // OwnerKey() of the publisher
    bool Public = true;
    std::int64_t Created = 0; // Unix seconds
    // The tags that change only when the entry is replaced, rendered once.
    std::shared_ptr<const std::string> Fixed;
    int RateSum = 0, RateCount = 0; // of the ratings 1..5
    int Downloads = 0;
    std::int64_t LastDownload = 0; // 0: never
};

// The "fltid" values.
enum : int {
    FILTER_HIDDEN = -1,
    FILTER_ALL = 0,
    FILTER_NOT_HIDDEN = 1,
    FILTER_MINE = 2,
    FILTER_PUBLIC = 3,
    FILTER_RATED = 4,
    FILTER_NOT_RATED = 5,
    FILTER_NEW = 6,
};
inline constexpr std::int64_t NEW_ENTRY_SECONDS = 24 * 60 * 60;

class TScriptList {
  public:
    TScriptList();
    ~TScriptList();

    // Changes; the caller serialises them (the store's lock).
    void Put(TListedScript entry); // adds, or replaces the entry with its id
    void Remove(int id);
    // A user's value for an entry: -1 hidden, 0 none, 1..5. The entry's figures follow.
    void SetRate(const std::string& userKey, int id, int value);
    void CountDownload(int id, std::int64_t when);
    struct TLoadedRate {
        std::string UserKey;
        int Id = 0;
        int Value = 0;
    };
    // Replaces everything with what the database holds; the entries' rating figures are
    // counted from the rates.
    void Load(std::vector<TListedScript> entries, const std::vector<TLoadedRate>& rates);
    std::size_t Size() const;
    // A copy of the entry with the id; null when it is not listed.
    std::unique_ptr<TListedScript> Find(int id) const;

    // The whole "<result>…</result>" reply for the user and the filter, gzip-compressed when
    // asked. `now` decides what is new.
    TBodyParts Reply(const std::string& userKey, int filter, std::int64_t now, bool gzip) const;

  private:
    struct TBlock;
    using TBlocks = std::map<int, std::shared_ptr<const TBlock>>;
    using TRates = std::map<int, int>; // id -> value

    void Replace(int id, const TListedScript* entry); // null removes
    void PutUserRate(const std::string& userKey, int id, int value);

    mutable std::mutex mutex_; // guards the pointers below, held only to copy or swap them
    std::shared_ptr<const TBlocks> blocks_;
    std::unordered_map<std::string, std::shared_ptr<const TRates>> rates_;
};

// How owners and raters are matched: the mail without regard to ASCII case, and the
// installation's secret exactly.
std::string OwnerKey(const std::string& mail, const std::string& hwdid);

} // namespace pelko::service
