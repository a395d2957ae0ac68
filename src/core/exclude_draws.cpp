/*
 * Removes from a combination list every entry equal to a draw in a window of the archive, and
 * finds the draws that had a given combination. ExcludeDrawsFromCombs picks one of two strategies.
 * For an ordered source whose window draws are all valid, it binary-searches each draw and copies
 * the runs between the hits. Otherwise it judges every entry against a TDrawMatchSet, sharing the
 * work between threads for large lists or running it in percent-sized steps. Every path writes
 * into `kept`, which is reserved to the source length first.
 */
#include "core/exclude_draws.h"

#include "core/block_filter.h"
#include "core/draw_match_set.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace pelko {

// h clamps a negative offset to the newest draw: with 100 draws, offset 5 and n 10, h = 94 and the
// window is 85..94. An empty archive gives h <= -1 and an empty window.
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
    // `out` needs room for n entries, because every entry is written before it is tested.
    TComb* next = out;
    for (std::size_t i = 0; i < n; ++i) {
        const TComb& c = in[i];
        *next = c;               // written always, kept only when no draw matches:
        next += !set.Matches(c); // no unpredictable branch per entry
    }
    return static_cast<std::size_t>(next - out);
}

// A combination as a number that orders as an ordered list does.
std::uint64_t OrderKey(const std::uint8_t* n) {
    // Packs the six bytes high to low, so comparing keys compares the numbers position by
    // position: (1,2,3,4,5,6) orders before (1,2,3,4,5,7).
    return std::uint64_t{n[0]} << 40 | std::uint64_t{n[1]} << 32 | std::uint64_t{n[2]} << 24 |
           std::uint64_t{n[3]} << 16 | std::uint64_t{n[4]} << 8 | std::uint64_t{n[5]};
}

// The positions in the ordered source of the window's draws, ascending and each once;
// nothing when a draw is not six different numbers 1..45 (such a draw can match entries
// it does not equal, see CountMatches).
std::optional<std::vector<std::size_t>> FindDrawsInOrdered(const TComb* source, std::size_t count,
                                                           const TDrawsArray& draws, TDrawWindow window) {
    std::vector<std::size_t> found;
    // The window is clamped to the archive, and each draw is sorted so it can be keyed like the
    // source entries the binary search expects in ascending key order.
    const int first = std::max(0, window.First);
    const int last = std::min(static_cast<int>(draws.size()) - 1, window.Last);
    for (int i = first; i <= last; ++i) {
        std::array<std::uint8_t, LOTTO_COUNT> nums;
        std::copy(std::begin(draws[static_cast<std::size_t>(i)].Nums), std::end(draws[static_cast<std::size_t>(i)].Nums),
                  nums.begin());
        std::sort(nums.begin(), nums.end());
        if (nums[0] < 1 || nums[LOTTO_COUNT - 1] > LOTTO_MAX ||
            std::adjacent_find(nums.begin(), nums.end()) != nums.end())
            return std::nullopt;
        const std::uint64_t key = OrderKey(nums.data());
        const TComb* at = std::lower_bound(source, source + count, key,
                                           [](const TComb& c, std::uint64_t k) { return OrderKey(c.N) < k; });
        if (at != source + count && OrderKey(at->N) == key)
            found.push_back(static_cast<std::size_t>(at - source));
    }
    // Two draws with the same numbers find the same position; sorting and dropping repeats gives
    // CopyAllBut the ascending, unique positions it skips.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The ordered source without the entries at the given positions, copied in runs.
void CopyAllBut(const TComb* source, std::size_t count, const std::vector<std::size_t>& drop, TCombList& kept,
                const TProgressFn& progress) {
    TComb* out = kept.Data();
    const std::size_t step = PercentStep(count);
    std::size_t from = 0;
    // Copies [from, end) in pieces that stop at each multiple of step, so progress is told when a
    // multiple is reached.
    auto copyUpTo = [&](std::size_t end) {
        while (from < end) {
            const std::size_t upTo = std::min(end, (from / step + 1) * step);
            std::memcpy(out, source + from, (upTo - from) * sizeof(TComb));
            out += upTo - from;
            from = upTo;
            if (progress && from % step == 0)
                progress(from, count);
        }
    };
    for (const std::size_t at : drop) {
        copyUpTo(at);
        // Moving `from` past a dropped position is what leaves that entry out.
        from = at + 1;
    }
    copyUpTo(count);
    // A last report covers a count that is not a multiple of step.
    if (progress && count % step != 0)
        progress(count, count);
    kept.SetCount(static_cast<std::size_t>(out - kept.Data()));
    // Removing entries keeps the rest in source order, so the result stays ordered.
    kept.MarkOrdered(true);
}

} // namespace

void ExcludeDrawsFromCombs(const TComb* source, std::size_t count, const TDrawsArray& draws,
                           TDrawWindow window, TCombList& kept, const TProgressFn& progress,
                           TPassThreads* threads, bool ordered) {
    kept.Clear();
    kept.Reserve(count);
    // A nullopt from FindDrawsInOrdered, meaning an invalid draw in the window, falls through to
    // judging every entry.
    if (ordered && count > 0) {
        if (const auto found = FindDrawsInOrdered(source, count, draws, window)) {
            CopyAllBut(source, count, *found, kept, progress);
            return;
        }
    }
    const TDrawMatchSet set(draws, window.First, window.Last);
    TComb* out = kept.Data();
    // Threads are used only when more than one is available and the list exceeds PASS_BLOCK;
    // `told` holds the last reported step, so each step is reported once.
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
        kept.MarkOrdered(ordered);
        return;
    }
    RunInSteps(
        count, PercentStep(count),
        [&](std::size_t begin, std::size_t end) { out += KeepUnmatched(set, source + begin, end - begin, out); },
        [&](std::size_t i) {
            if (progress) progress(i + 1, count);
        });
    kept.SetCount(static_cast<std::size_t>(out - kept.Data()));
    kept.MarkOrdered(ordered);
}

std::vector<std::string> FindCombInDraws(const TComb& comb, const TDrawsArray& draws,
                                         std::size_t maxHits) {
    std::vector<std::string> hits;
    // Reverse iteration gives newest draws first, and the loop stops at maxHits texts, so maxHits
    // 0 returns nothing.
    for (auto it = draws.rbegin(); it != draws.rend() && hits.size() < maxHits; ++it)
        if (CountMatches(*it, comb) == LOTTO_COUNT) hits.push_back(DrawText(*it));
    return hits;
}

} // namespace pelko
