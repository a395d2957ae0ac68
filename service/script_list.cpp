/*
 * Keeps the catalogue list as blocks of up to BLOCK_IDS consecutive ids, replaced copy-on-write,
 * and builds each user's list reply from them. Writers (Put, Remove, SetRate, CountDownload, Load)
 * copy the block pointer map under mutex_, rebuild only the touched block and swap the new map in.
 * Reply copies the same pointers under the lock and then reads without it. Each block lazily
 * caches its anonymous rows, their offsets and their deflated form. Reply reuses that cache for
 * any block the reader sees exactly as an anonymous user would, and writes only the other blocks
 * for the request.
 */
#include "script_list.h"

#include "gzip_segments.h"
#include "online/service_wire.h"
#include "text_checks.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace pelko::service {

namespace {

// About 30 KB of text: a change makes the block's texts again, so it should not be large; the
// rows compress together, so it should not be small.
constexpr int BLOCK_IDS = 32;
// Whole blocks are made once per change and sent to everyone: worth the better compression.
constexpr int KEPT_LEVEL = 6;
// The few blocks made for one request.
constexpr int REQUEST_LEVEL = 1;

// Ids 0..31 fall in block 0, ids 64..95 in block 2. Because std::map keeps block numbers
// ascending, walking the blocks in order also walks the ids in order.
int BlockOf(int id) {
    return id / BLOCK_IDS;
}

// `rate` is the reader's value for the entry (-1 hidden, 0 none, 1..5) and `mine` is whether the
// reader owns it. An unknown filter value shows nothing.
bool Shows(int filter, const TListedScript& e, int rate, bool mine, std::int64_t now) {
    // Private entries exist for their owner alone. What the reader hid shows in -1 and 0 only,
    // and among their own entries in 2.
    if (!e.Public && !mine) return false;
    switch (filter) {
    case FILTER_HIDDEN:
        return rate == -1;
    case FILTER_ALL:
        return true;
    case FILTER_NOT_HIDDEN:
        return rate != -1;
    case FILTER_MINE:
        return mine;
    case FILTER_PUBLIC:
        return e.Public && rate != -1;
    case FILTER_RATED:
        return rate >= 1;
    case FILTER_NOT_RATED:
        return rate == 0;
    case FILTER_NEW:
        // "New" means created within NEW_ENTRY_SECONDS before `now`. With now = 100000, an entry
        // created at 13601 is shown and one created at 13600 is not.
        return rate != -1 && e.Created > now - NEW_ENTRY_SECONDS;
    default:
        return false;
    }
}

void AppendInt(std::string& out, std::int64_t value) {
    // 24 bytes hold any int64 in decimal (at most 20 digits, a sign and the terminator), so `n`
    // never exceeds the buffer.
    char buffer[24];
    const int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    out.append(buffer, static_cast<std::size_t>(n));
}

void AppendRow(std::string& out, const TListedScript& e, int rate) {
    out += "<row>";
    out += *e.Fixed;
    out += "<rating_avg>";
    // The average is printed with two decimals, e.g. RateSum 9 over RateCount 2 gives "4.50".
    // Without ratings it is "0", which also avoids dividing by zero.
    if (e.RateCount > 0) {
        char buffer[32];
        const int n = std::snprintf(buffer, sizeof buffer, "%.2f",
                                    static_cast<double>(e.RateSum) / e.RateCount);
        out.append(buffer, static_cast<std::size_t>(n));
    } else {
        out += '0';
    }
    out += "</rating_avg><rating_cnt>";
    AppendInt(out, e.RateCount);
    out += "</rating_cnt><rating_you>";
    AppendInt(out, rate);
    out += "</rating_you><downloads>";
    AppendInt(out, e.Downloads);
    out += "</downloads><last_download>";
    // An entry that was never downloaded (LastDownload 0) is sent the date of a default TDateTime
    // rather than the Unix epoch.
    out += e.LastDownload > 0 ? FormatWireDate(FromUnixSeconds(e.LastDownload))
                              : FormatWireDate(TDateTime{});
    out += "</last_download></row>";
}

} // namespace

std::string OwnerKey(const std::string& mail, const std::string& hwdid) {
    // The newline separates the mail from the installation secret, so both parts have to match for
    // two keys to be equal.
    return AsciiLower(mail) + '\n' + hwdid;
}

// Once a block is published in blocks_, its Entries are never changed. That is what lets the
// lazily built caches below stay valid for the block's whole life.
struct TScriptList::TBlock {
    std::vector<TListedScript> Entries; // ascending ids

    // The block as a user with no ratings and no entries of their own sees it.
    const std::string& Anonymous() const {
        // call_once lets concurrent replies share a single build. rowStart_ gets one offset per
        // entry plus a leading 0, so entry i spans rowStart_[i]..rowStart_[i+1]. A private entry
        // adds no text and so gets an empty span.
        std::call_once(plainOnce_, [this] {
            rowStart_.push_back(0);
            for (const TListedScript& e : Entries) {
                if (e.Public) AppendRow(plain_, e, 0);
                rowStart_.push_back(plain_.size());
            }
        });
        return plain_;
    }
    // Entry i's row in Anonymous() (public entries only).
    std::string_view AnonymousRow(std::size_t i) const {
        const std::string& all = Anonymous();
        // `i` must be below Entries.size(). Anonymous() is called first so that rowStart_ is
        // filled before it is indexed.
        return std::string_view(all).substr(rowStart_[i], rowStart_[i + 1] - rowStart_[i]);
    }
    const TDeflated& AnonymousDeflated() const {
        std::call_once(deflatedOnce_, [this] {
            // Built once per block version at KEPT_LEVEL, then reused by every gzip reply that
            // sends this block unchanged.
            TDeflater deflater(KEPT_LEVEL);
            deflated_ = deflater.Piece(Anonymous());
        });
        return deflated_;
    }

  private:
    // The members are mutable because the caches are filled through const accessors. They are
    // written only inside their call_once.
    mutable std::once_flag plainOnce_, deflatedOnce_;
    mutable std::string plain_;
    mutable std::vector<std::size_t> rowStart_;
    mutable TDeflated deflated_;
};

TScriptList::TScriptList() : blocks_(std::make_shared<const TBlocks>()) {}

TScriptList::~TScriptList() = default;

std::size_t TScriptList::Size() const {
    // The snapshot is counted outside the lock. A concurrent swap cannot free it, because `blocks`
    // holds a reference.
    std::shared_ptr<const TBlocks> blocks;
    {
        const std::lock_guard lock(mutex_);
        blocks = blocks_;
    }
    std::size_t count = 0;
    for (const auto& [number, block] : *blocks)
        count += block->Entries.size();
    return count;
}

std::unique_ptr<TListedScript> TScriptList::Find(int id) const {
    std::shared_ptr<const TBlocks> blocks;
    {
        const std::lock_guard lock(mutex_);
        blocks = blocks_;
    }
    const auto block = blocks->find(BlockOf(id));
    if (block == blocks->end()) return nullptr;
    const auto& entries = block->second->Entries;
    const auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const TListedScript& e, int key) { return e.Id < key; });
    if (at == entries.end() || at->Id != id) return nullptr;
    // The entry is returned as a copy, so callers can edit it and hand it back through Replace
    // without touching a published block.
    return std::make_unique<TListedScript>(*at);
}

void TScriptList::Replace(int id, const TListedScript* entry) {
    std::shared_ptr<const TBlocks> old;
    {
        const std::lock_guard lock(mutex_);
        old = blocks_;
    }
    // Only the map of pointers is copied; untouched blocks stay shared with the old snapshot. The
    // touched block is rebuilt as a fresh TBlock, so its caches start empty and are made again on
    // the next reply.
    auto blocks = std::make_shared<TBlocks>(*old);
    auto block = std::make_shared<TBlock>();
    if (const auto at = blocks->find(BlockOf(id)); at != blocks->end())
        block->Entries = at->second->Entries;
    auto& entries = block->Entries;
    const auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const TListedScript& e, int key) { return e.Id < key; });
    const bool present = at != entries.end() && at->Id == id;
    // There are four cases: replace in place, insert at the sorted position, erase, or nothing
    // when removing an absent id. In every case Entries stays in ascending id order for the binary
    // searches.
    if (entry && present)
        *at = *entry;
    else if (entry)
        entries.insert(at, *entry);
    else if (present)
        entries.erase(at);
    // An emptied block is dropped from the map rather than kept, so Reply never visits empty
    // blocks.
    if (entries.empty())
        blocks->erase(BlockOf(id));
    else
        (*blocks)[BlockOf(id)] = std::move(block);
    // The lock is taken only for the swap. Building the copy above relies on the caller
    // serialising changes, as the header requires.
    const std::lock_guard lock(mutex_);
    blocks_ = std::move(blocks);
}

void TScriptList::Put(TListedScript entry) {
    Replace(entry.Id, &entry);
}

void TScriptList::Remove(int id) {
    Replace(id, nullptr);
    const std::lock_guard lock(mutex_);
    // Each user map that holds the id is replaced by a copy without it. A reply still holding the
    // old map keeps reading an unchanged one.
    for (auto& [user, rates] : rates_) {
        if (!rates->count(id)) continue;
        auto changed = std::make_shared<TRates>(*rates);
        changed->erase(id);
        rates = std::move(changed);
    }
}

void TScriptList::PutUserRate(const std::string& userKey, int id, int value) {
    const std::lock_guard lock(mutex_);
    auto& rates = rates_[userKey];
    // A user seen for the first time starts from an empty map. The user's key stays in rates_ even
    // when the last value is erased.
    auto changed = rates ? std::make_shared<TRates>(*rates) : std::make_shared<TRates>();
    if (value == 0)
        changed->erase(id);
    else
        (*changed)[id] = value;
    rates = std::move(changed);
}

void TScriptList::Load(std::vector<TListedScript> entries, const std::vector<TLoadedRate>& rates) {
    std::sort(entries.begin(), entries.end(),
              [](const TListedScript& a, const TListedScript& b) { return a.Id < b.Id; });
    std::unordered_map<std::string, std::shared_ptr<const TRates>> users;
    std::unordered_map<std::string, std::shared_ptr<TRates>> building;
    // Each rate is matched to its entry by binary search on the sorted entries. Rates for unknown
    // ids, or with value 0, are skipped. Hidden marks (-1) go into the user's map but not into the
    // entry's figures.
    for (const TLoadedRate& r : rates) {
        const auto at =
            std::lower_bound(entries.begin(), entries.end(), r.Id,
                             [](const TListedScript& e, int key) { return e.Id < key; });
        if (at == entries.end() || at->Id != r.Id || r.Value == 0) continue;
        if (r.Value >= 1) at->RateSum += r.Value, ++at->RateCount;
        auto& map = building[r.UserKey];
        if (!map) map = std::make_shared<TRates>();
        (*map)[r.Id] = r.Value;
    }
    for (auto& [user, map] : building)
        users[user] = std::move(map);
    auto blocks = std::make_shared<TBlocks>();
    std::shared_ptr<TBlock> block;
    // Entries are sorted, so each block's ids are contiguous. A new block starts whenever BlockOf
    // changes; ids 5, 31 and 32 give block 0 {5, 31} and block 1 {32}.
    for (TListedScript& e : entries) {
        if (!block || BlockOf(block->Entries.front().Id) != BlockOf(e.Id)) {
            if (block) (*blocks)[BlockOf(block->Entries.front().Id)] = std::move(block);
            block = std::make_shared<TBlock>();
        }
        block->Entries.push_back(std::move(e));
    }
    if (block) (*blocks)[BlockOf(block->Entries.front().Id)] = std::move(block);
    const std::lock_guard lock(mutex_);
    blocks_ = std::move(blocks);
    rates_ = std::move(users);
}

void TScriptList::SetRate(const std::string& userKey, int id, int value) {
    std::unique_ptr<TListedScript> entry = Find(id);
    if (!entry) return;
    int old = 0;
    {
        const std::lock_guard lock(mutex_);
        if (const auto user = rates_.find(userKey); user != rates_.end() && user->second) {
            const auto at = user->second->find(id);
            if (at != user->second->end()) old = at->second;
        }
    }
    // The old value is taken out of the figures and the new one added. For example, going from 4
    // to -1 lowers RateSum by 4 and RateCount by 1, and adds nothing.
    if (old >= 1) entry->RateSum -= old, --entry->RateCount;
    if (value >= 1) entry->RateSum += value, ++entry->RateCount;
    // The user's value goes in first: a reply in between shows the old figures with the new
    // "rating_you" at worst, never a rating counted twice.
    PutUserRate(userKey, id, value);
    Replace(id, entry.get());
}

void TScriptList::CountDownload(int id, std::int64_t when) {
    std::unique_ptr<TListedScript> entry = Find(id);
    if (!entry) return;
    ++entry->Downloads;
    // max keeps LastDownload from moving backwards when calls arrive with an older `when`.
    entry->LastDownload = std::max(entry->LastDownload, when);
    Replace(id, entry.get());
}

TBodyParts TScriptList::Reply(const std::string& userKey, int filter, std::int64_t now,
                              bool gzip) const {
    std::shared_ptr<const TBlocks> blocks;
    std::shared_ptr<const TRates> userRates;
    {
        const std::lock_guard lock(mutex_);
        blocks = blocks_;
        if (const auto user = rates_.find(userKey); user != rates_.end()) userRates = user->second;
    }
    // A reader with no rates walks an empty map, so every value below comes out as 0.
    static const TRates NO_RATES;
    const TRates& rates = userRates ? *userRates : NO_RATES;
    // The user's rates are a map sorted by id and the entries are visited in ascending id order.
    // This one iterator therefore advances alongside them, merging instead of looking each id up.
    auto rate = rates.begin();

    // The reply points into the blocks of this moment, which live as long as it does.
    TBodyParts body;
    body.Keep(blocks);
    std::optional<TDeflater> deflater;
    std::optional<TGzipBuilder> packed;
    if (gzip) {
        deflater.emplace(REQUEST_LEVEL);
        packed.emplace(body);
        packed->Add("<result>", *deflater);
    } else {
        body.AddView("<result>");
    }
    struct TShown {
        std::size_t Index;
        int Rate;
    };
    std::vector<TShown> shown;
    std::string custom;
    for (const auto& [number, block] : *blocks) {
        const std::vector<TListedScript>& entries = block->Entries;
        shown.clear();
        bool asAnonymous = true;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TListedScript& e = entries[i];
            while (rate != rates.end() && rate->first < e.Id)
                ++rate;
            const int value = rate != rates.end() && rate->first == e.Id ? rate->second : 0;
            const bool show = Shows(filter, e, value, e.OwnerKey == userKey, now);
            // The anonymous text can stand in for this block only if the reader sees exactly the
            // public entries (no public one filtered out, no own private one shown) and none of
            // them carries the reader's value.
            if (show != e.Public || (show && value != 0)) asAnonymous = false;
            if (show) shown.push_back({i, value});
        }
        // A block with nothing to show adds no bytes to the reply.
        if (shown.empty()) continue;
        if (asAnonymous) {
            // With gzip, the block's deflated form made at KEPT_LEVEL is added; the other pieces
            // are deflated here at REQUEST_LEVEL.
            if (packed)
                packed->AddKept(block->AnonymousDeflated());
            else
                body.AddView(block->Anonymous());
            continue;
        }
        // Rows the reader sees as everybody does are copied from the block; the others are
        // made. A block compresses far better whole than row by row.
        custom.clear();
        for (const TShown& s : shown) {
            const TListedScript& e = entries[s.Index];
            // A public entry without the reader's value is copied out of the cached anonymous
            // text. Every other row is rendered with the reader's value.
            if (s.Rate == 0 && e.Public)
                custom += block->AnonymousRow(s.Index);
            else
                AppendRow(custom, e, s.Rate);
        }
        if (packed)
            packed->Add(custom, *deflater);
        else
            body.AddOwned(custom);
    }
    if (packed) {
        packed->Add("</result>", *deflater);
        packed->Finish();
    } else {
        body.AddView("</result>");
    }
    return body;
}

} // namespace pelko::service
