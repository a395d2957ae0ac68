/*
 * Groups stakes into rating rows by comment, compared ignoring case, and sorts the rows by a
 * chosen column. AddStake finds a stake's row through the previously used row or an
 * open-addressing index from comment hash to row, then adds to that row's counters or appends a
 * new row and indexes it. hashes_ runs parallel to rows_, and slots_ hold row + 1 so that 0 marks
 * a free slot. Assign, Clear and Sort change row positions, so they mark the index stale and the
 * next FindRow rebuilds it.
 */
#include "stakes/ratings.h"

#include "stakes/comment_key.h"
#include "stakes/stake_profit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelko {

namespace {

int Sign(double v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// The counters of a row read from a damaged file may be at their end already: they stay
// there rather than wrap round to a row without stakes.
std::uint32_t AddCount(std::uint32_t count, std::uint32_t more) {
    // Saturates: a count of 4294967295 plus 1 stays 4294967295.
    return count > std::numeric_limits<std::uint32_t>::max() - more
               ? std::numeric_limits<std::uint32_t>::max()
               : count + more;
}

// Differences of large counts and amounts do not fit an int; only the sign matters.
int RoundedSign(double v) {
    // Rounding first makes differences smaller than one half count as equal.
    return Sign(std::round(v));
}

} // namespace

int CompareRatings(const TRatingData& a, const TRatingData& b, int column) {
    // A row without stakes compares equal to every row.
    if (a.Stakes == 0 || b.Stakes == 0) return 0;
    const double sa = a.Stakes, sb = b.Stakes;
    switch (column) {
    case rcComment: {
        const std::string ca = a.CommentText(), cb = b.CommentText();
        return ca < cb ? -1 : ca > cb ? 1 : 0;
    }
    case rcStakes:
        return Sign(sa - sb);
    case rcMatched:
        return Sign(static_cast<double>(a.Matched) - static_cast<double>(b.Matched));
    case rcAverage:
        // Averages that differ by less than half a hundredth of a match count as equal: 2.004
        // against 2.000 scales to 0.4 and rounds to 0.
        return RoundedSign(100.0 * (a.Matched / sa - b.Matched / sb));
    case rcProfit:
        // Profits that differ by less than 50 stored units compare equal.
        return RoundedSign((static_cast<double>(a.Profit) - static_cast<double>(b.Profit)) / 100.0);
    case rcAvgProfit:
        return RoundedSign((a.Profit / sa - b.Profit / sb) / 100.0);
    default:
        if (column >= rcHits0 && column < rcExpected0)
            return Sign(static_cast<double>(a.Hits[column - rcHits0]) -
                        static_cast<double>(b.Hits[column - rcHits0]));
        // Efficiency columns and unknown columns never reorder rows.
        return 0;
    }
}

void TRatings::Assign(TRatingsArray rows) {
    rows_ = std::move(rows);
    // lastRow_ is kept, but AddStake only trusts it while the index is valid.
    indexValid_ = false;
}

void TRatings::Clear() {
    rows_.clear();
    indexValid_ = false;
}

void TRatings::RebuildIndex() {
    // A power of two of at least 1024 and 2n + 2 slots, so masking works and the table stays at
    // most half full; 600 rows give 2048.
    std::size_t size = 1024;
    while (size < 2 * rows_.size() + 2)
        size *= 2;
    slots_.assign(size, 0);
    hashes_.resize(rows_.size());
    // Set before the loop so that FindRow below searches the table being filled instead of
    // starting another rebuild.
    indexValid_ = true;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::uint64_t h = FoldedCommentHash(rows_[i].RawComment());
        hashes_[i] = h;
        // Later rows with an equal comment stay unindexed, so every lookup lands on the earliest
        // one.
        if (FindRow(rows_[i].RawComment(), h) == rows_.size()) // the first of equals stays
            IndexRow(i, h);
    }
}

std::size_t TRatings::FindRow(std::string_view rawComment, std::uint64_t hash) {
    if (!indexValid_) RebuildIndex();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = slots_[s];
        // A free slot ends the probe with rows_.size() for not found; the table is never full, so
        // the loop ends.
        if (slot == 0) return rows_.size();
        const std::size_t row = slot - 1;
        if (hashes_[row] == hash && SameCommentIgnoringCase(rows_[row].RawComment(), rawComment))
            return row;
    }
}

void TRatings::IndexRow(std::size_t row, std::uint64_t hash) {
    // Row 512 in 1024 slots needs 1026 and triggers a rebuild, which indexes every row, this one
    // included, in 2048 slots.
    if (2 * (row + 1) > slots_.size()) { // keep the table at most half full
        RebuildIndex();
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = hash & mask;
    while (slots_[s] != 0)
        s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(row + 1);
}

void TRatings::AddStake(const TStakeData& stake) {
    const std::int32_t m = stake.MatchCount();
    // Hits is indexed by the match count, so stakes with a count outside 0..LOTTO_COUNT are
    // dropped.
    if (m < 0 || m > LOTTO_COUNT) return;
    // Stakes come in runs of one source: try the row of the previous stake first.
    std::size_t i = rows_.size();
    std::uint64_t hash = 0;
    if (indexValid_ && lastRow_ < rows_.size() &&
        SameCommentIgnoringCase(rows_[lastRow_].RawComment(), stake.RawComment())) {
        i = lastRow_;
    } else {
        hash = FoldedCommentHash(stake.RawComment());
        // May rebuild the index first; the hash is kept in case the stake starts a new row.
        i = FindRow(stake.RawComment(), hash);
    }
    if (i < rows_.size()) {
        lastRow_ = i;
        TRatingData& row = rows_[i];
        row.Stakes = AddCount(row.Stakes, 1);
        row.Matched = AddCount(row.Matched, static_cast<std::uint32_t>(m));
        row.Profit = AddMoney(row.Profit, stake.Profit);
        row.Hits[m] = AddCount(row.Hits[m], 1);
        return;
    }
    TRatingData row;
    row.SetRawComment(stake.RawComment());
    row.Stakes = 1;
    row.Matched = static_cast<std::uint32_t>(m);
    row.Profit = stake.Profit;
    row.Hits[m] = 1;
    rows_.push_back(row);
    // hashes_ must grow with rows_ before IndexRow, which may rebuild from both.
    hashes_.push_back(hash);
    lastRow_ = rows_.size() - 1;
    IndexRow(lastRow_, hash);
}

void TRatings::Sort(int column, bool descending) {
    if (column < 0 || rows_.size() < 2) return;
    if (column == rcComment) {
        SortByComment(descending);
    } else {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const TRatingData& a, const TRatingData& b) {
                             const int c = CompareRatings(a, b, column);
                             // Only strictly ordered pairs move, so equal rows keep their order in
                             // both directions.
                             return descending ? c > 0 : c < 0;
                         });
    }
    indexValid_ = false;
}

// The comments decoded once each rather than twice per comparison (100,000 rows make
// about two million comparisons); the order is CompareRatings' own.
void TRatings::SortByComment(bool descending) {
    std::vector<std::string> keys(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) keys[i] = rows_[i].CommentText();
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Matches CompareRatings: a row without stakes is equal to every row.
        if (rows_[a].Stakes == 0 || rows_[b].Stakes == 0) return false;
        const int c = keys[a].compare(keys[b]);
        return descending ? c > 0 : c < 0;
    });
    TRatingsArray sorted;
    sorted.reserve(rows_.size());
    for (const std::size_t i : order) sorted.push_back(rows_[i]);
    rows_ = std::move(sorted);
}

} // namespace pelko
