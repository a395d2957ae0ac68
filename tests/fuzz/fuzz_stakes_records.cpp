// The stakes file's records, damaged ones included: every record decodes, encodes back to
// its own bytes (the reserved bytes and the comment's padding apart) and reads the same
// from either end; the grid, the searches and the graph take any record; the check
// settles exactly the valid unchecked stakes of known draws and rewrites nothing else,
// and a whole rewrite keeps exactly the records asked for. Comments fold consistently.

#include "fuzz_support.h"
#include "platform/file_lock.h"
#include "stakes/comment_key.h"
#include "stakes/result_graphs.h"
#include "stakes/stake_check.h"
#include "stakes/stake_grid.h"
#include "stakes/stake_search.h"
#include "stakes/stakes_file.h"

#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

// The file in memory.
class TMemoryFile : public TRandomAccessFile {
  public:
    // The file works on the caller's string by reference, so every write the stakes file makes
    // lands in `bytes`, which the test later compares against the untouched `input`; the string
    // must outlive this object.
    explicit TMemoryFile(std::string& bytes) : bytes_(bytes) {}
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t ReadAt(std::int64_t offset, void* buffer, std::size_t n) override {
        // A read at or past the end returns zero bytes instead of failing, so callers see a short
        // count.
        if (offset >= Size())
            return 0;
        // Near the end only what remains is copied: with 700 bytes, a request for 328 bytes at
        // offset 656 gets 44.
        const std::size_t got = std::min<std::size_t>(n, bytes_.size() - offset);
        std::memcpy(buffer, bytes_.data() + offset, got);
        return got;
    }
    std::size_t WriteSomeAt(std::int64_t offset, const void* data, std::size_t n) override {
        // A write past the end grows the string first, zero-filling any gap, so the copy always
        // lands inside it and the full count is reported as written.
        if (bytes_.size() < offset + n)
            bytes_.resize(offset + n);
        std::memcpy(bytes_.data() + offset, data, n);
        return n;
    }
    // Sync has nothing to flush because the bytes never leave memory.
    void Truncate(std::int64_t size) override { bytes_.resize(static_cast<std::size_t>(size)); }
    void Sync() override {}

  private:
    std::string& bytes_;
};

// The whole-rewrite step needs a real file at this path; the file is removed when the process
// ends.
struct TScratch {
    std::filesystem::path File = fuzz::ScratchFile("stakes.lsk");
    ~TScratch() {
        std::error_code ec;
        std::filesystem::remove(File, ec);
    }
};

// Bytes an encoding sets on its own: the reserved ones and the comment past its length.
bool EncoderOwns(std::size_t offset, std::uint8_t commentLen) {
    // The fixed ranges are the reserved bytes. The last clause covers every byte after the
    // comment's own bytes, counted from its length byte at stake_offsets::Comment; with a length
    // of 5, that is every offset from Comment + 6 to the end of the record.
    return (offset >= 2 && offset < 4) || (offset >= 9 && offset < 12) ||
           (offset >= 42 && offset < 44) ||
           offset >= stake_offsets::Comment + 1 + std::size_t(commentLen);
}

// Record i is the slice at i * STAKE_RECORD_SIZE; it is only called for whole records, where i <
// count.
std::string Record(const std::string& bytes, std::int64_t i) {
    return bytes.substr(static_cast<std::size_t>(i) * STAKE_RECORD_SIZE, STAKE_RECORD_SIZE);
}

// The draws are numbered 1 to 3 and stored at index number - 1, which the settle check relies on
// when it keeps DrawNumber <= 3 and looks up draws[DrawNumber - 1].
TDrawsArray Archive() {
    const std::uint8_t nums[3][LOTTO_COUNT] = {
        {1, 2, 3, 4, 5, 6}, {45, 7, 13, 2, 30, 19}, {10, 20, 30, 40, 41, 42}};
    TDrawsArray draws(3);
    for (int i = 0; i < 3; ++i) {
        draws[i].Number = i + 1;
        std::memcpy(draws[i].Nums, nums[i], LOTTO_COUNT);
    }
    return draws;
}

// A cost and two prize rows, so that settling has prices to work with; the amounts only need to
// stay the same across the two checks.
TConfigData Prices() {
    TConfigData config;
    config.Cost = MoneyFromDouble(100);
    config.Profits = {{3, MoneyFromDouble(500)}, {6, MoneyFromDouble(1e9)}};
    return config;
}

void CheckRecord(const std::string& raw, const TStakeData& stake) {
    const std::string encoded = EncodeStakeRecord(stake);
    Check(encoded.size() == STAKE_RECORD_SIZE, "an encoded record is not 328 bytes");
    for (std::size_t k = 0; k < STAKE_RECORD_SIZE; ++k)
        Check(encoded[k] == raw[k] || EncoderOwns(k, stake.CommentLen),
              "a record encoded again changed a field");
    // The first encoding may reset the bytes the encoder owns; after that, decoding and encoding
    // again must give back the same bytes exactly.
    Check(EncodeStakeRecord(DecodeStakeRecord(encoded.data())) == encoded,
          "encoding a decoded record is not stable");
    Check(stake.NumbersCount() >= 0 && stake.NumbersCount() <= NUMBER_SET_CAPACITY &&
              stake.MatchesCount() >= 0 && stake.MatchesCount() <= NUMBER_SET_CAPACITY,
          "a clamped count is out of the set");

    // The grid results are discarded; these calls only have to return on any record, and the
    // painted numbers must fit in a set.
    for (int column = 0; column < scolCount; ++column) {
        (void)StakeCellText(stake, column);
        (void)StakeCellTextColor(stake, column);
        const auto painted = StakeCellNumbers(stake, column);
        Check(painted.size() <= NUMBER_SET_CAPACITY, "more painted numbers than a set holds");
    }
    (void)StakeCellBackground(stake);
    (void)StakeKindText(stake.Kind);

    // Folding must be idempotent, must equal its source when case is ignored, and must hash the
    // same, so that comparing or hashing by comment treats both alike.
    const std::string_view comment = stake.RawComment();
    const std::string folded = FoldComment(comment);
    Check(FoldComment(folded) == folded, "folding a folded comment changes it");
    Check(SameCommentIgnoringCase(comment, folded), "a comment differs from its folding");
    Check(FoldedCommentHash(comment) == FoldedCommentHash(folded),
          "a comment and its folding hash apart");
    (void)stake.CommentText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratch scratch;
    const std::string input(fuzz::AsText(data, size));
    std::string bytes = input;
    TStakesFile file;
    // Count ignores a partial tail: a 700-byte input holds 2 records, and the last 44 bytes are
    // not counted.
    file.Attach(std::make_unique<TMemoryFile>(bytes));
    const std::int64_t count = file.Count();
    Check(count == static_cast<std::int64_t>(size / STAKE_RECORD_SIZE), "a partial record counts");

    std::int64_t valid = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const TStakeData stake = file.Read(TSeekOrigin::Begin, i);
        const std::string raw = Record(input, i);
        Check(EncodeStakeRecord(stake) == EncodeStakeRecord(DecodeStakeRecord(raw.data())),
              "a read record is not its decoded bytes");
        // The index i - count reads the same record counted from the end: with count 3, record 1
        // is -2.
        Check(EncodeStakeRecord(file.Read(TSeekOrigin::End, i - count)) == EncodeStakeRecord(stake),
              "a record reads differently from the end");
        CheckRecord(raw, stake);
        if (IsValidStakeRecord(stake)) {
            ++valid;
            // Only valid stakes with a positive draw number must be found by draw and numbers; a
            // DrawNumber of zero or below is not searched.
            Check(stake.DrawNumber <= 0 || FindStake(file, stake.DrawNumber, stake.Numbers),
                  "a valid stake is not found");
        }
    }
    // Both out-of-range indexes must throw runtime_error. If a read returns instead, Fail traps
    // before the catch is reached.
    for (const std::int64_t index : {count, std::int64_t(-1)}) {
        try {
            (void)file.Read(TSeekOrigin::Begin, index);
            fuzz::Fail("a record outside the file was read");
        } catch (const std::runtime_error&) {
        }
    }
    // Reading must never write back, so the memory bytes still equal the input.
    Check(bytes == input, "reading changed the file");

    for (int n = 0; n < 3; ++n) {
        // For 0, 1 and 2 requested groups, the result must stay within the request and the file.
        const TRecentDraws recent = SeekRecentDraws(file, n);
        Check(recent.Groups >= 0 && recent.Groups <= n && recent.Start >= 0 &&
                  recent.Start <= count,
              "the recent draws lie outside the file");
    }
    // Up to four comments serve as graph labels. The graphs may refuse content with runtime_error,
    // which is accepted; only a crash counts as a failure.
    std::vector<std::string> comments;
    for (std::int64_t i = 0; i < count && comments.size() < 4; ++i)
        comments.push_back(file.Read(TSeekOrigin::Begin, i).CommentText());
    try {
        (void)StakesGraphDraws(file);
    } catch (const std::runtime_error&) {
    }
    for (const bool profits : {false, true}) {
        try {
            (void)(profits ? StakesGraphProfits(file, comments)
                           : StakesGraphOverlap(file, comments));
        } catch (const std::runtime_error&) {
        }
    }

    // The check: valid unchecked stakes of the archive's draws are settled, nothing else
    // is touched, and unchecked stakes that are damaged are counted.
    const TDrawsArray draws = Archive();
    std::int64_t settledSeen = 0;
    // The callback counts each settled stake it is given, so the reported total can be checked
    // against it.
    const TCheckOutcome outcome = CheckStakes(
        file, draws, Prices(), [&](const TStakeData&) { ++settledSeen; }, nullptr);
    Check(!outcome.Error, "the check failed on a file in memory");
    Check(outcome.Settled == settledSeen, "settled stakes were not all reported");
    Check(file.Count() == count && bytes.size() == input.size(), "the check changed the size");
    std::int64_t settled = 0, damaged = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string before = Record(input, i);
        const std::string after = Record(bytes, i);
        const TStakeData old = DecodeStakeRecord(before.data());
        // A candidate is an unchecked stake with a positive draw number. It counts as damaged when
        // invalid, and is settled only when valid and its draw is in the archive (1 to 3).
        const bool candidate = !old.IsChecked() && old.DrawNumber > 0;
        if (candidate && !IsValidStakeRecord(old))
            ++damaged;
        if (candidate && IsValidStakeRecord(old) && old.DrawNumber <= 3) {
            ++settled;
            const TStakeData now = DecodeStakeRecord(after.data());
            Check(IsValidStakeRecord(now) && now.IsChecked() &&
                      std::memcmp(now.DrawResult, draws[old.DrawNumber - 1].Nums, LOTTO_COUNT) == 0,
                  "a settled stake is not valid and checked against its draw");
            Check(now.DrawNumber == old.DrawNumber && now.Numbers == old.Numbers &&
                      now.RawComment() == old.RawComment() && now.SampleSize == old.SampleSize,
                  "settling changed what was staked");
        } else {
            // Everything else must be byte-identical, including valid unchecked stakes of draws 4
            // and above.
            Check(after == before, "the check rewrote a record it does not settle");
        }
    }
    Check(outcome.Settled == settled, "the check settled other stakes");
    Check(outcome.Damaged == damaged, "the check counted other damaged stakes");
    const std::string checkedOnce = bytes;
    // Once everything is settled, a second check has nothing left to settle and must leave the
    // bytes alone.
    Check(CheckStakes(file, draws, Prices(), {}, nullptr).Settled == 0 && bytes == checkedOnce,
          "a second check changed the file");

    // A whole rewrite through the temporary file keeps the valid records as they are.
    file.Close();
    // The rewrite starts again from the original input, not the checked bytes, so the earlier
    // count of valid records still applies.
    fuzz::WriteFile(scratch.File, input);
    file.Open(scratch.File);
    // The kept records must stay in their original order with every byte unchanged: the k-th kept
    // record is compared to the k-th valid input record, reserved bytes included.
    file.Rewrite([](std::int64_t, const TStakeData& stake) { return IsValidStakeRecord(stake); });
    Check(file.Count() == valid, "the rewrite kept other records");
    std::int64_t kept = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string raw = Record(input, i);
        if (!IsValidStakeRecord(DecodeStakeRecord(raw.data())))
            continue;
        std::vector<char> back;
        // ReadRecords must report one record read into `back`.
        Check(file.ReadRecords(kept++, 1, back) == 1 &&
                  std::memcmp(back.data(), raw.data(), STAKE_RECORD_SIZE) == 0,
              "a kept record changed in the rewrite");
    }
    file.Close();
    return 0;
}
