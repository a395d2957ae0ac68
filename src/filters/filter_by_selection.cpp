#include "filters/filter_by_selection.h"

#include "core/block_filter.h"
#include "core/format.h"
#include "core/progress_steps.h"
#include "core/translation.h"
#include "stats/custom_stat.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace pelko {

namespace {

constexpr const char* FILTER_STATUS =
    PELKO_TRANSLATE_NOOP("FilterBySelection", "Фильтрация комбинаций");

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
    return pass.Threads && pass.Threads->Count() > 1 && total > PASS_BLOCK;
}

// The pass cut into blocks over the threads; thread w > 0 judges with its own statistic.
std::size_t FilterSharedPass(TCustomStat& stat, const TStatSelection& selection, const TFilterPass& pass,
                             const TComb* in, std::size_t total, TComb* out, TStatusSink* sink) {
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
            if (done / percent != step) {
                step = done / percent;
                ShowFilterProgress(sink, done, total);
            }
        });
}

} // namespace

int FilterRefIndex(std::size_t drawsCount, int drawsOffset) {
    const long long ref = static_cast<long long>(drawsCount) - 1 - drawsOffset;
    return ref < 0 ? 0 : static_cast<int>(ref);
}

std::size_t FilterBySelection(TCustomStat& stat, const TStatSelection& selection, const TFilterPass& pass,
                              const TCombList& undo, TCombList& list, TStatusSink* sink) {
    if (&undo == &list)
        throw std::logic_error("FilterBySelection reads the undo copy and writes the list: they must differ");
    ShowStatus(sink, Tr("FilterBySelection", FILTER_STATUS) + "...");
    TStatusClear clear(sink);

    list.Clear();
    list.Reserve(undo.Count());
    const std::size_t total = undo.Count();
    if (total == 0)
        return 0;

    stat.SelectDraws(-1, pass.RefIndex, pass.Sorted);
    stat.PrepareTest(selection, pass.RefIndex, pass.Sorted, pass.Exclude);

    const TComb* in = undo.Data();
    TComb* out = list.Data();
    if (SharedByThreads(pass, total)) {
        list.SetCount(FilterSharedPass(stat, selection, pass, in, total, out, sink));
        list.MarkOrdered(undo.Ordered());
        return list.Count();
    }
    std::size_t kept = 0;
    const bool exclude = pass.Exclude;
    RunInSteps(
        total, PercentStep(total),
        [&](std::size_t begin, std::size_t end) {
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

} // namespace pelko
