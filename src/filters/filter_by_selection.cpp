/*
 * Runs the filtering passes that rebuild a combination list from its undo copy. FilterBySelection
 * prepares the statistic once, then judges the copy on the calling thread in per-cent steps or in
 * blocks over the pass threads, writing kept combinations straight into the list's storage in
 * order. FilterByMeasure does the same from a per-value keep table, which CountByMeasure's counts
 * help choose. Each pass reports progress to an optional sink and clears the status when it ends,
 * also on an exception.
 */
#include "filters/filter_by_selection.h"

#include "core/block_filter.h"
#include "core/format.h"
#include "core/progress_steps.h"
#include "core/translation.h"
#include "stats/custom_stat.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pelko {

namespace {

// Kept untranslated here so the translation tools see the literal; it is translated each time it
// is shown.
constexpr const char* FILTER_STATUS =
    PELKO_TRANSLATE_NOOP("FilterBySelection", "Фильтрация комбинаций");

// Clears the status in its destructor, so the status goes empty on a normal return and when a pass
// throws.
class TStatusClear {
public:
    explicit TStatusClear(TStatusSink* sink) : sink_(sink) {}
    ~TStatusClear() { ShowStatus(sink_, ""); }
    TStatusClear(const TStatusClear&) = delete;
    TStatusClear& operator=(const TStatusClear&) = delete;

private:
    TStatusSink* sink_;
};

void ShowFilterProgress(TStatusSink* sink, std::size_t done, std::size_t total) {
    if (sink)
        sink->StatusText(PercentText(Tr("FilterBySelection", FILTER_STATUS), static_cast<double>(done),
                                     static_cast<double>(total)));
}

bool SharedByThreads(const TFilterPass& pass, std::size_t total) {
    // Threads are used only when there is more than one of them and more than one block of work.
    return pass.Threads && pass.Threads->Count() > 1 && total > PASS_BLOCK;
}

// The pass cut into blocks over the threads; thread w > 0 judges with its own statistic.
std::size_t FilterSharedPass(TCustomStat& stat, const TStatSelection& selection, const TFilterPass& pass,
                             const TComb* in, std::size_t total, TComb* out, TStatusSink* sink) {
    // own[0] stays empty because worker 0 judges with the caller's statistic, already prepared;
    // every other worker gets a new object of the same class and type, prepared with the same
    // draws, selection and options, so no two workers share one.
    std::vector<std::unique_ptr<TCustomStat>> own(pass.Threads->Count());
    for (std::size_t w = 1; w < own.size(); ++w) {
        own[w] = stat.Class().New(stat.List(), stat.StatType);
        own[w]->SelectDraws(-1, pass.RefIndex, pass.Sorted);
        own[w]->PrepareTest(selection, pass.RefIndex, pass.Sorted, pass.Exclude);
    }
    std::size_t step = 0;
    const std::size_t percent = PercentStep(total);
    return FilterInBlocks(
        *pass.Threads, in, total, out,
        [&](unsigned worker, const TComb* blockIn, std::size_t n, TComb* blockOut) {
            TCustomStat& judge = worker == 0 ? stat : *own[worker];
            return judge.TestCombinations(blockIn, n, blockOut, selection, pass.RefIndex, pass.Sorted,
                                          pass.Exclude);
        },
        [&](std::size_t done) {
            // Progress is shown only when done crosses into a new whole per-cent step.
            if (done / percent != step) {
                step = done / percent;
                ShowFilterProgress(sink, done, total);
            }
        });
}

} // namespace

int FilterRefIndex(std::size_t drawsCount, int drawsOffset) {
    // Example: 100 draws with offset 5 give 94; offset 200, or an empty archive, gives a negative
    // value that is clamped to 0.
    const long long ref = static_cast<long long>(drawsCount) - 1 - drawsOffset;
    return ref < 0 ? 0 : static_cast<int>(ref);
}

std::size_t FilterBySelection(TCustomStat& stat, const TStatSelection& selection, const TFilterPass& pass,
                              const TCombList& undo, TCombList& list, TStatusSink* sink) {
    // The list is cleared before the undo copy is read, so passing one list as both would lose its
    // entries.
    if (&undo == &list)
        throw std::logic_error("FilterBySelection reads the undo copy and writes the list: they must differ");
    ShowStatus(sink, Tr("FilterBySelection", FILTER_STATUS) + "...");
    TStatusClear clear(sink);

    list.Clear();
    // Reserving the whole undo count lets the judges write through Data() without growing the
    // list; SetCount then fixes the size.
    list.Reserve(undo.Count());
    const std::size_t total = undo.Count();
    // An empty copy returns before the statistic is prepared.
    if (total == 0)
        return 0;

    stat.SelectDraws(-1, pass.RefIndex, pass.Sorted);
    stat.PrepareTest(selection, pass.RefIndex, pass.Sorted, pass.Exclude);

    const TComb* in = undo.Data();
    TComb* out = list.Data();
    if (SharedByThreads(pass, total)) {
        list.SetCount(FilterSharedPass(stat, selection, pass, in, total, out, sink));
        // Filtering keeps the order of the undo copy, so its ordered flag carries over.
        list.MarkOrdered(undo.Ordered());
        return list.Count();
    }
    std::size_t kept = 0;
    const bool exclude = pass.Exclude;
    RunInSteps(
        total, PercentStep(total),
        [&](std::size_t begin, std::size_t end) {
            // Writing at out + kept packs the kept combinations together in their original order.
            kept += stat.TestCombinations(in + begin, end - begin, out + kept, selection, pass.RefIndex, pass.Sorted,
                                          exclude);
        },
        [&](std::size_t done) { ShowFilterProgress(sink, done, total); });
    list.SetCount(kept);
    list.MarkOrdered(undo.Ordered());
    return kept;
}

std::size_t FilterBySelection(TCustomStat& stat, const TStatDrawArray& selection, const TFilterPass& pass,
                              const TCombList& undo, TCombList& list, TStatusSink* sink) {
    const TStatSelection prepared(selection);
    return FilterBySelection(stat, prepared, pass, undo, list, sink);
}

std::vector<std::uint64_t> CountByMeasure(const TCustomStat& stat, const TCombList& list,
                                          TPassThreads* threads) {
    const std::size_t values = stat.MeasureValues();
    if (values == 0)
        return {};
    const unsigned workers = threads ? threads->Count() : 1;
    // One totals row per worker keeps workers from adding into the same counters; the rows are
    // summed after the run.
    std::vector<std::vector<std::uint64_t>> totals(workers, std::vector<std::uint64_t>(values));
    std::atomic<bool> judged{false};
    const auto countBlock = [&](std::size_t block, unsigned worker) {
        // Reused by every block run on the same thread; assign zeroes it for each block.
        thread_local std::vector<std::uint32_t> counts; // a block's counts fit 32 bits
        counts.assign(values, 0);
        const std::size_t begin = block * PASS_BLOCK;
        // The last block may be shorter than PASS_BLOCK.
        const std::size_t n = std::min(PASS_BLOCK, list.Count() - begin);
        // A false result means these entries cannot be counted by measure; the flag empties the
        // whole result, whatever other blocks counted.
        if (!stat.CountMeasures(list.Data() + begin, n, counts.data())) {
            judged.store(true, std::memory_order_relaxed);
            return;
        }
        std::vector<std::uint64_t>& total = totals[worker];
        for (std::size_t v = 0; v < values; ++v)
            total[v] += counts[v];
    };
    const std::size_t blocks = BlockCount(list.Count(), PASS_BLOCK);
    if (threads)
        threads->Run(blocks, countBlock);
    else
        for (std::size_t block = 0; block < blocks; ++block)
            countBlock(block, 0);
    if (judged.load())
        return {};
    for (unsigned w = 1; w < workers; ++w)
        for (std::size_t v = 0; v < values; ++v)
            totals[0][v] += totals[w][v];
    return std::move(totals[0]);
}

std::size_t FilterByMeasure(const TCustomStat& stat, const std::vector<std::uint8_t>& kept,
                            const TCombList& undo, TCombList& list, TPassThreads* threads,
                            TStatusSink* sink) {
    if (&undo == &list)
        throw std::logic_error("FilterByMeasure reads the undo copy and writes the list: they must differ");
    // Every measure value needs a keep entry before any work starts.
    if (kept.size() != stat.MeasureValues())
        throw std::logic_error("FilterByMeasure needs a table entry for every value of the measure");
    ShowStatus(sink, Tr("FilterBySelection", FILTER_STATUS) + "...");
    TStatusClear clear(sink);
    list.Clear();
    list.Reserve(undo.Count());
    const std::size_t total = undo.Count();
    const auto keepBlock = [&](const TComb* in, std::size_t n, TComb* out) {
        std::size_t k = 0;
        // A false result throws; the status is still cleared by clear.
        if (!stat.KeepMeasures(in, n, out, kept.data(), k))
            throw std::logic_error("FilterByMeasure on entries its count did not take");
        return k;
    };
    std::size_t step = 0;
    const std::size_t percent = PercentStep(total);
    const auto progress = [&](std::size_t done) {
        if (done / percent != step) {
            step = done / percent;
            ShowFilterProgress(sink, done, total);
        }
    };
    if (threads && threads->Count() > 1 && total > PASS_BLOCK) {
        list.SetCount(FilterInBlocks(
            *threads, undo.Data(), total, list.Data(),
            [&](unsigned, const TComb* in, std::size_t n, TComb* out) { return keepBlock(in, n, out); },
            progress));
    } else {
        std::size_t count = 0;
        RunInSteps(
            total, percent,
            [&](std::size_t begin, std::size_t end) {
                count += keepBlock(undo.Data() + begin, end - begin, list.Data() + count);
            },
            progress);
        list.SetCount(count);
    }
    list.MarkOrdered(undo.Ordered());
    return list.Count();
}

} // namespace pelko
