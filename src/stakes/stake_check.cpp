/*
 * Settles unchecked stakes against the draw archive in one forward pass over the stakes file.
 * CheckStakes reads blocks of BLOCK_RECORDS records, settles each candidate in the block, and
 * remembers which slots changed. It then rewrites the span from the first to the last changed
 * slot, passing the block as read alongside. Counting and onSettled calls follow the write,
 * limited to the records it reports complete. Any exception ends the pass and is returned as Error
 * in the outcome rather than thrown.
 */
#include "stakes/stake_check.h"

#include "core/draw_archive.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/record_io.h"
#include "stakes/stake_profit.h"

#include <cstring>
#include <exception>
#include <vector>

namespace pelko {

namespace {

constexpr std::size_t BLOCK_RECORDS = 4096;

// Draw lookups by number, remembering the last answer: stakes come in runs of one draw.
class TDrawLookup {
  public:
    explicit TDrawLookup(const TDrawsArray& draws) : draws_(draws) {}
    const TDrawData* Find(std::int32_t number) {
        // Consecutive stakes of one draw reuse the last search. A number with no draw stays cached
        // as index -1.
        if (number != lastNumber_) {
            lastNumber_ = number;
            lastIndex_ = FindDraw(draws_, number);
        }
        return lastIndex_ >= 0 ? &draws_[lastIndex_] : nullptr;
    }

  private:
    const TDrawsArray& draws_;
    std::int32_t lastNumber_ = 0;
    int lastIndex_ = -1;
};

// The progress rule of the pass: fixed at the first candidate, then a report at every
// multiple of a hundredth of the records after it.
class TCheckProgress {
  public:
    explicit TCheckProgress(TStatusSink* status) : status_(status) {}
    // Only the first call counts. With total 1000 and the first candidate at 199: first_ = 200,
    // remaining_ = 800, step_ = 8, and reports come at 8, 16, … 800 processed. Fewer than 100
    // remaining records gives a step of 1.
    void FixAt(std::int64_t candidate, std::int64_t total) {
        if (fixed_) return;
        fixed_ = true;
        first_ = candidate + 1;
        remaining_ = total - first_;
        step_ = std::max<std::int64_t>(1, remaining_ / 100);
        next_ = step_;
    }
    void AfterRecord(std::int64_t index) {
        // Nothing is reported before a candidate appears, without a sink, or when the first
        // candidate is the last record.
        if (!fixed_ || !status_ || remaining_ <= 0) return;
        const std::int64_t processed = index + 1 - first_;
        if (processed == next_) {
            next_ += step_;
            status_->StatusText(PercentText(Tr("StakeCheck", "Проверка результатов ставок"),
                                            static_cast<double>(processed),
                                            static_cast<double>(remaining_)));
        }
    }

  private:
    TStatusSink* status_;
    bool fixed_ = false;
    std::int64_t first_ = 0, remaining_ = 0, step_ = 1, next_ = 1;
};

// An unchecked stake: settled when valid, else counted as damaged (whatever its damage,
// a number count below six included).
bool IsCandidate(const char* raw) {
    // Reads only the draw number and checked byte from the raw record, so checked records and draw
    // numbers of 0 or less are rejected without a full decode.
    TRecordReader r(raw + stake_offsets::DrawNumber);
    const std::int32_t draw = r.I32();
    const std::uint8_t checked = static_cast<std::uint8_t>(raw[stake_offsets::Checked]);
    return checked == 0 && draw > 0;
}

} // namespace

TNumberSet MatchStake(const TDrawData& draw, const TNumberSet& numbers) {
    return IntersectNumbers(draw, numbers);
}

void SettleStake(TStakeData& stake, const TDrawData& draw, const TConfigData& config) {
    // Same steps as the loop in CheckStakes, which uses a TProfitTable built once instead of
    // StakeProfit per stake.
    stake.Checked = 1;
    std::memcpy(stake.DrawResult, draw.Nums, LOTTO_COUNT);
    stake.Matches = MatchStake(draw, stake.Numbers);
    stake.Profit = StakeProfit(config, stake.NumbersCount(), stake.Matches.Count);
}

TCheckOutcome CheckStakes(TStakesFile& file, const TDrawsArray& draws, const TConfigData& config,
                          const TSettledFn& onSettled, TStatusSink* status) {
    TCheckOutcome outcome;
    const TProfitTable profits(config);
    TDrawLookup lookup(draws);
    TCheckProgress progress(status);
    std::vector<char> block, originals;
    std::vector<std::size_t> changed;
    try {
        const std::int64_t total = file.Count();
        std::int64_t first = 0;
        while (first < total) {
            const std::size_t n = file.ReadRecords(first, BLOCK_RECORDS, block);
            if (n == 0) break;
            // The block as read, kept before any record in it is re-encoded, is passed to
            // RewriteRecords with the new bytes.
            originals = block;
            changed.clear();
            for (std::size_t i = 0; i < n; ++i) {
                char* raw = block.data() + i * STAKE_RECORD_SIZE;
                const std::int64_t index = first + static_cast<std::int64_t>(i);
                if (IsCandidate(raw)) {
                    progress.FixAt(index, total);
                    TStakeData stake = DecodeStakeRecord(raw);
                    if (!IsValidStakeRecord(stake)) {
                        // Damaged: never settled, rated or rewritten.
                        if (outcome.Damaged++ == 0) outcome.FirstDamaged = index;
                    } else if (const TDrawData* draw = lookup.Find(stake.DrawNumber)) {
                        stake.Checked = 1;
                        std::memcpy(stake.DrawResult, draw->Nums, LOTTO_COUNT);
                        stake.Matches = MatchStake(*draw, stake.Numbers);
                        stake.Profit = profits.Profit(stake.NumbersCount(), stake.Matches.Count);
                        EncodeStakeRecord(stake, raw);
                        changed.push_back(i);
                    }
                }
                progress.AfterRecord(index);
            }
            if (!changed.empty()) {
                // Unchanged records between the first and last changed slot are written too, with
                // their original bytes. For changed slots 3 and 10, lo = 3 and hi = 11, so eight
                // records are written.
                const std::size_t lo = changed.front(), hi = changed.back() + 1;
                std::size_t complete = 0;
                std::exception_ptr failure;
                try {
                    file.RewriteRecords(first + static_cast<std::int64_t>(lo),
                                        block.data() + lo * STAKE_RECORD_SIZE,
                                        originals.data() + lo * STAKE_RECORD_SIZE, hi - lo,
                                        complete);
                } catch (...) {
                    failure = std::current_exception();
                }
                // `changed` is ascending. With lo = 3 and complete = 5, slots 3 through 7 count as
                // settled and the loop stops at the first slot past them.
                for (const std::size_t i : changed) {
                    if (i >= lo + complete) break;
                    ++outcome.Settled;
                    if (onSettled)
                        onSettled(DecodeStakeRecord(block.data() + i * STAKE_RECORD_SIZE));
                }
                // Rethrown only after counting, so Settled and the callbacks match the records
                // that did reach the file. The outer handler turns it into Error.
                if (failure) std::rethrow_exception(failure);
            }
            // Advancing by the number actually read; a read of zero records ends the loop.
            first += static_cast<std::int64_t>(n);
        }
    } catch (const std::exception& e) {
        // Settled, Damaged and FirstDamaged keep what was counted before the failure.
        outcome.Error = e.what();
    }
    return outcome;
}

} // namespace pelko
