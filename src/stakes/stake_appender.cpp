/*
 * Buffers encoded stake records and hands them to the file in whole blocks through AppendRecords.
 * The appender tracks whether the file, together with what has been pushed since construction,
 * ends with a record whose draw number is above 0. StartGroup uses that flag so a separator only
 * ever follows a stake. Unstaged appenders flush by themselves once the buffer reaches
 * FLUSH_BYTES; staged ones keep everything until the caller's Flush. The two free functions each
 * build an appender, do one operation and flush.
 */
#include "stakes/stake_appender.h"

#include "core/translation.h"

#include <limits>
#include <stdexcept>

namespace pelko {

namespace {
constexpr std::size_t FLUSH_BYTES = 3200 * STAKE_RECORD_SIZE; // about 1 MB
}

TStakeAppender::TStakeAppender(TStakesFile& file, bool staged) : file_(file), staged_(staged) {
    const auto last = file_.LastDrawNumber();
    // An empty file has no last draw number, so no separator is written before its first stake.
    endsWithStake_ = last && *last > 0;
    // An unstaged buffer is flushed as soon as it reaches the threshold, so it never grows far
    // beyond it and this reserve avoids regrowth. A staged buffer can grow past it.
    buffer_.reserve(FLUSH_BYTES + 2 * STAKE_RECORD_SIZE);
}

void TStakeAppender::Push(const TStakeData& stake) {
    const std::size_t at = buffer_.size();
    buffer_.resize(at + STAKE_RECORD_SIZE);
    EncodeStakeRecord(stake, buffer_.data() + at);
    // The flag follows the last pushed record, so a pushed separator clears it again.
    endsWithStake_ = stake.DrawNumber > 0;
    ++appended_;
    // Staged appenders never flush here; their whole content waits for one Flush.
    if (!staged_ && buffer_.size() >= FLUSH_BYTES) Flush();
}

void TStakeAppender::Append(const TStakeData& stake, int drawsCount) {
    if (!file_.IsOpen()) throw std::runtime_error(Tr("StakesFile", STAKES_NOT_OPEN_MESSAGE));
    if (stake.IsChecked()) throw std::runtime_error(Tr("StakeAppender", CHECKED_APPEND_MESSAGE));
    // The sum is done in 64 bits. Draw 2147483640 with drawsCount 10 gives a last draw of
    // 2147483649, which is above the int32 maximum, so the call throws before anything is
    // buffered.
    if (stake.DrawNumber > 0 && drawsCount > 1 &&
        static_cast<std::int64_t>(stake.DrawNumber) + drawsCount - 1 >
            std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(Tr("StakeAppender", DRAW_NUMBER_RANGE_MESSAGE));
    if (drawsCount < 2) {
        Push(stake);
        return;
    }
    TStakeData copy = stake;
    // For draw 100 and drawsCount 3, after a file ending with a stake, this pushes: separator,
    // 100, separator, 101, separator, 102.
    for (int i = 0; i < drawsCount; ++i) {
        StartGroup();
        copy.DrawNumber = stake.DrawNumber + i;
        Push(copy);
    }
}

void TStakeAppender::StartGroup() {
    if (endsWithStake_) Push(MakeSeparator());
}

void TStakeAppender::Flush() {
    if (buffer_.empty()) return;
    std::vector<char> pending;
    // The buffer is emptied before the write. If AppendRecords throws, the appender is left empty
    // and its buffered records are gone.
    pending.swap(buffer_); // what fails to reach the file is not retried
    buffer_.reserve(FLUSH_BYTES + 2 * STAKE_RECORD_SIZE);
    file_.AppendRecords(pending.data(), pending.size() / STAKE_RECORD_SIZE);
}

void AppendStakes(TStakesFile& file, const TStakeData& stake, int drawsCount) {
    // Staged, so the whole series reaches the file through a single AppendRecords call.
    TStakeAppender appender(file, true);
    appender.Append(stake, drawsCount);
    appender.Flush();
}

void StartStakesGroup(TStakesFile& file) {
    TStakeAppender appender(file);
    appender.StartGroup();
    appender.Flush();
}

} // namespace pelko
