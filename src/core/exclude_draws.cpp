#include "core/exclude_draws.h"

#include "core/block_filter.h"
#include "core/draw_match_set.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"

#include <algorithm>

namespace pelko {

TDrawWindow RecentDrawsWindow(const TDrawsArray& draws, int drawsOffset, int n) {
    if (n <= 0) return {};
    const long long last = static_cast<long long>(draws.size()) - 1;
    const long long h = std::min(last, last - drawsOffset);
    if (h < 0) return {};
    const long long first = std::max<long long>(0, h - n + 1);
    return {static_cast<int>(first), static_cast<int>(h)};
}

namespace {

// The entries of in[0 .. n) no draw of the set matches, copied to out; returns how many.
std::size_t KeepUnmatched(const TDrawMatchSet& set, const TComb* in, std::size_t n, TComb* out) {
    if (set.Empty()) {
        std::copy(in, in + n, out);
        return n;
    }
    TComb* next = out;
    for (std::size_t i = 0; i < n; ++i) {
        const TComb& c = in[i];
        *next = c;               // written always, kept only when no draw matches:
        next += !set.Matches(c); // no unpredictable branch per entry
    }
    return static_cast<std::size_t>(next - out);
}

} // namespace

void ExcludeDrawsFromCombs(const TComb* source, std::size_t count, const TDrawsArray& draws,
                           TDrawWindow window, TCombList& kept, const TProgressFn& progress,
                           TPassThreads* threads) {
    const TDrawMatchSet set(draws, window.First, window.Last);
    kept.Clear();
    kept.Reserve(count);
    TComb* out = kept.Data();
    if (threads && threads->Count() > 1 && count > PASS_BLOCK) {
        const std::size_t step = PercentStep(count);
        std::size_t told = 0;
        kept.SetCount(FilterInBlocks(
            *threads, source, count, out,
            [&](unsigned, const TComb* in, std::size_t n, TComb* to) { return KeepUnmatched(set, in, n, to); },
            [&](std::size_t done) {
                if (progress && done / step != told) {
                    told = done / step;
                    progress(done, count);
                }
            }));
        return;
    }
    RunInSteps(
        count, PercentStep(count),
        [&](std::size_t begin, std::size_t end) { out += KeepUnmatched(set, source + begin, end - begin, out); },
        [&](std::size_t i) {
            if (progress) progress(i + 1, count);
        });
    kept.SetCount(static_cast<std::size_t>(out - kept.Data()));
}

std::vector<std::string> FindCombInDraws(const TComb& comb, const TDrawsArray& draws,
                                         std::size_t maxHits) {
    std::vector<std::string> hits;
    for (auto it = draws.rbegin(); it != draws.rend() && hits.size() < maxHits; ++it)
        if (CountMatches(*it, comb) == LOTTO_COUNT) hits.push_back(DrawText(*it));
    return hits;
}

} // namespace pelko
