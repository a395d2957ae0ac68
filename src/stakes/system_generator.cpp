#include "stakes/system_generator.h"

#include "core/format.h"
#include "core/translation.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <queue>
#include <stdexcept>

namespace pelko {

namespace {

using TClock = std::chrono::steady_clock;

constexpr int LINE_SIZE = 6;
// Up to this many possible lines the greedy start looks at all of them (N <= 20).
constexpr std::uint64_t ALL_LINES_LIMIT = 40000;
// ... and when weighing all of them once costs at most this many subset visits.
constexpr std::uint64_t ALL_LINES_WORK = 200000000;
constexpr double PROGRESS_EVERY_S = 0.1;

// xoshiro256**: the same sequence for a seed on every platform.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) {
        for (std::uint64_t& s : s_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t Next() {
        const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return result;
    }
    // 0..n-1
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // A random set bit of the mask.
    int BitOf(std::uint64_t mask) {
        for (std::uint32_t skip = Below(static_cast<std::uint32_t>(std::popcount(mask))); skip;
             --skip)
            mask &= mask - 1;
        return std::countr_zero(mask);
    }

  private:
    std::uint64_t s_[4];
};

std::uint64_t Choose(int n, int r) {
    if (r < 0 || r > n) return 0;
    std::uint64_t c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * static_cast<std::uint64_t>(n - r + i) / static_cast<std::uint64_t>(i);
    return c;
}

// Every r-subset of the set bits of `from`, as masks.
void SubsetsOf(std::uint64_t from, int r, std::vector<std::uint64_t>& out) {
    out.clear();
    int pos[64];
    int n = 0;
    for (std::uint64_t f = from; f; f &= f - 1)
        pos[n++] = std::countr_zero(f);
    if (r > n) return;
    int idx[LINE_SIZE + 1];
    for (int i = 0; i < r; ++i)
        idx[i] = i;
    for (;;) {
        std::uint64_t mask = 0;
        for (int i = 0; i < r; ++i)
            mask |= std::uint64_t(1) << pos[idx[i]];
        out.push_back(mask);
        int i = r - 1;
        while (i >= 0 && idx[i] == n - r + i)
            --i;
        if (i < 0) return;
        ++idx[i];
        for (int j = i + 1; j < r; ++j)
            idx[j] = idx[j - 1] + 1;
    }
}

// Which m-subsets the lines meet in k or more positions: for each subset (by its colex
// rank) the number of such lines, and the list of subsets no line meets so.
class TCoverState {
  public:
    TCoverState(int n, int m, int k) : n_(n), m_(m), k_(k) {
        for (int p = 0; p <= n; ++p)
            for (int r = 0; r <= LINE_SIZE; ++r)
                binom_[p][r] = static_cast<std::uint32_t>(Choose(p, r));
        const std::uint64_t total = Choose(n, m);
        masks_.reserve(total);
        // Gosper's hack walks the masks in colex order, so a mask's index is its rank.
        const std::uint64_t limit = std::uint64_t(1) << n;
        for (std::uint64_t s = (std::uint64_t(1) << m) - 1; s < limit;) {
            masks_.push_back(s);
            const std::uint64_t c = s & (~s + 1);
            const std::uint64_t r = s + c;
            s = (((r ^ s) >> 2) / c) | r;
        }
        counts_.assign(masks_.size(), 0);
        where_.resize(masks_.size());
        Clear();
        for (int j = k; j <= std::min(m, LINE_SIZE); ++j)
            metPerLine_ += Choose(LINE_SIZE, j) * Choose(n - LINE_SIZE, m - j);
    }

    int N() const { return n_; }
    int M() const { return m_; }
    int K() const { return k_; }
    std::uint64_t All() const { return (std::uint64_t(1) << n_) - 1; }
    std::size_t Uncovered() const { return uncovered_.size(); }
    std::uint64_t UncoveredMask(std::uint32_t i) const { return masks_[uncovered_[i]]; }
    // How many subsets one line meets in k or more.
    std::uint64_t MetPerLine() const { return metPerLine_; }
    std::uint32_t Count(std::uint64_t subset) const { return counts_[Rank(subset)]; }

    void Clear() {
        std::fill(counts_.begin(), counts_.end(), 0);
        uncovered_.resize(masks_.size());
        for (std::uint32_t i = 0; i < masks_.size(); ++i) {
            uncovered_[i] = i;
            where_[i] = i;
        }
    }

    std::uint32_t Rank(std::uint64_t mask) const {
        std::uint32_t r = 0;
        for (int i = 1; mask; ++i, mask &= mask - 1)
            r += binom_[std::countr_zero(mask)][i];
        return r;
    }

    // f(rank) for every m-subset the line meets in k or more positions.
    template <class F> void ForEachMet(std::uint64_t line, F&& f) {
        const std::uint64_t outside = All() & ~line;
        for (int j = k_; j <= std::min(m_, LINE_SIZE); ++j) {
            SubsetsOf(line, j, inner_);
            SubsetsOf(outside, m_ - j, outer_);
            for (const std::uint64_t a : inner_)
                for (const std::uint64_t b : outer_)
                    f(Rank(a | b));
        }
    }

    void Add(std::uint64_t line) {
        ForEachMet(line, [&](std::uint32_t r) {
            if (counts_[r]++ == 0) Cover(r);
        });
    }
    void Remove(std::uint64_t line) {
        ForEachMet(line, [&](std::uint32_t r) {
            if (--counts_[r] == 0) Uncover(r);
        });
    }
    // Subsets met so by this line alone.
    std::uint64_t Unique(std::uint64_t line) {
        std::uint64_t unique = 0;
        ForEachMet(line, [&](std::uint32_t r) { unique += counts_[r] == 1; });
        return unique;
    }
    // Subsets not met yet that the line would meet.
    std::uint64_t Gain(std::uint64_t line) {
        std::uint64_t gain = 0;
        ForEachMet(line, [&](std::uint32_t r) { gain += counts_[r] == 0; });
        return gain;
    }

    // Moving position x of a line to y changes only the subsets holding exactly one of
    // them and k - 1 other positions of the line: those with x drop below k, those with
    // y rise to k. f(lost, gained) for each such pair.
    template <class F> void ForEachChanged(std::uint64_t line, int x, int y, F&& f) {
        const std::uint64_t bx = std::uint64_t(1) << x;
        const std::uint64_t by = std::uint64_t(1) << y;
        SubsetsOf(line & ~bx, k_ - 1, inner_);
        SubsetsOf(All() & ~(line | by), m_ - k_, outer_);
        for (const std::uint64_t a : inner_)
            for (const std::uint64_t b : outer_)
                f(Rank(a | b | bx), Rank(a | b | by));
    }
    // The change of the number of subsets not met.
    long Delta(std::uint64_t line, int x, int y) {
        long delta = 0;
        ForEachChanged(line, x, y, [&](std::uint32_t lost, std::uint32_t gained) {
            delta += (counts_[lost] == 1) - (counts_[gained] == 0);
        });
        return delta;
    }
    void Move(std::uint64_t line, int x, int y) {
        ForEachChanged(line, x, y, [&](std::uint32_t lost, std::uint32_t gained) {
            if (--counts_[lost] == 0) Uncover(lost);
            if (counts_[gained]++ == 0) Cover(gained);
        });
    }

  private:
    void Cover(std::uint32_t r) {
        const std::uint32_t at = where_[r];
        const std::uint32_t last = uncovered_.back();
        uncovered_[at] = last;
        where_[last] = at;
        uncovered_.pop_back();
    }
    void Uncover(std::uint32_t r) {
        where_[r] = static_cast<std::uint32_t>(uncovered_.size());
        uncovered_.push_back(r);
    }

    int n_, m_, k_;
    std::uint32_t binom_[64][LINE_SIZE + 1]{};
    std::vector<std::uint64_t> masks_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> uncovered_;
    std::vector<std::uint32_t> where_;
    std::vector<std::uint64_t> inner_, outer_;
    std::uint64_t metPerLine_ = 0;
};

class TSearch {
  public:
    TSearch(const TGeneratorParams& params,
            const std::function<bool(double share, std::size_t best)>& progress)
        : params_(params), progress_(progress), state_(params.Numbers, params.M, params.K),
          random_(params.Seed), start_(TClock::now()) {
        if (params.K == params.M) bound_ = SchonheimBound(params.Numbers, LINE_SIZE, params.M);
    }

    bool Stopped() const { return stopped_; }
    std::uint64_t Bound() const { return bound_; }
    const std::vector<std::uint64_t>& Best() const { return best_; }
    std::size_t GreedySize() const { return greedySize_; }

    void Run() {
        std::vector<std::uint64_t> lines = Greedy();
        if (stopped_) return;
        greedySize_ = lines.size();
        best_ = lines;
        Anneal(std::move(lines));
    }

  private:
    double Elapsed() const { return std::chrono::duration<double>(TClock::now() - start_).count(); }
    bool TimeUp() const { return Elapsed() >= params_.Seconds; }
    // Reports about every 100 ms; true when the caller asked to stop.
    bool Poll() {
        const double now = Elapsed();
        if (now < nextReport_) return stopped_;
        nextReport_ = now + PROGRESS_EVERY_S;
        const double share = params_.Seconds > 0 ? std::min(1.0, now / params_.Seconds) : 1.0;
        if (progress_ && progress_(share, best_.size())) stopped_ = true;
        return stopped_;
    }

    // Each step adds the line meeting the most subsets not met yet: among all lines (lazily
    // re-evaluated, gains only fall) when they are few, else among lines built around
    // random unmet subsets. A greedy start that eats a quarter of the time would leave the
    // search none, so past that it finishes with a glance at a few lines per step.
    std::vector<std::uint64_t> Greedy() {
        std::vector<std::uint64_t> lines;
        state_.Clear();
        const std::uint64_t perLine = std::max<std::uint64_t>(1, state_.MetPerLine());
        const std::uint64_t allLines = Choose(state_.N(), LINE_SIZE);
        const auto late = [&] { return Elapsed() >= params_.Seconds / 4; };
        if (allLines <= ALL_LINES_LIMIT && allLines * perLine <= ALL_LINES_WORK) {
            struct TEntry {
                std::uint64_t gain;
                std::uint64_t tie;
                std::uint64_t line;
                bool operator<(const TEntry& o) const {
                    return gain != o.gain ? gain < o.gain : tie < o.tie;
                }
            };
            std::vector<TEntry> all;
            std::vector<std::uint64_t> every;
            SubsetsOf(state_.All(), LINE_SIZE, every);
            for (const std::uint64_t line : every)
                all.push_back({perLine, random_.Next(), line});
            std::priority_queue<TEntry> heap(std::less<TEntry>(), std::move(all));
            while (state_.Uncovered() > 0 && !heap.empty() && !late()) {
                if (Poll()) return {};
                TEntry top = heap.top();
                heap.pop();
                top.gain = state_.Gain(top.line);
                if (top.gain == 0) continue;
                if (!heap.empty() && top.gain < heap.top().gain) {
                    heap.push(top);
                    continue;
                }
                state_.Add(top.line);
                lines.push_back(top.line);
            }
        }
        const auto candidates =
            static_cast<int>(std::clamp<std::uint64_t>(1000000 / perLine, 16, 1000));
        while (state_.Uncovered() > 0) {
            if (Poll()) return {};
            const int tries = late() ? 4 : candidates;
            std::uint64_t bestLine = 0, bestGain = 0;
            for (int c = 0; c < tries && bestGain < perLine; ++c) {
                std::uint64_t line = state_.UncoveredMask(
                    random_.Below(static_cast<std::uint32_t>(state_.Uncovered())));
                while (std::popcount(line) < LINE_SIZE)
                    line |= std::uint64_t(1) << random_.BitOf(state_.All() & ~line);
                const std::uint64_t gain = state_.Gain(line);
                if (gain > bestGain) {
                    bestGain = gain;
                    bestLine = line;
                }
            }
            state_.Add(bestLine);
            lines.push_back(bestLine);
        }
        return lines;
    }

    // Lines that meet nothing alone (one pass: each removal is final for what follows).
    void DropRedundant(std::vector<std::uint64_t>& lines) {
        std::size_t kept = 0;
        for (const std::uint64_t line : lines) {
            if (state_.Unique(line) == 0)
                state_.Remove(line);
            else
                lines[kept++] = line;
        }
        lines.resize(kept);
    }

    // The line whose removal leaves the fewest subsets unmet.
    std::size_t WeakestLine(const std::vector<std::uint64_t>& lines) {
        std::size_t weakest = 0;
        std::uint64_t least = ~std::uint64_t(0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::uint64_t unique = state_.Unique(lines[i]);
            if (unique < least) {
                least = unique;
                weakest = i;
            }
        }
        return weakest;
    }

    bool Done() const { return best_.size() <= std::max<std::uint64_t>(bound_, 1); }

    // Simulated annealing on a fixed number of lines, minimising the subsets not met. A
    // move takes an unmet subset and one of the lines meeting it most, and swaps one of
    // the line's other positions for one of the subset's, bringing the subset closer to
    // being met. Each time nothing is left unmet the system is kept and its weakest line
    // dropped.
    void Anneal(std::vector<std::uint64_t> lines) {
        // Cooled by ALPHA every two moves per line, reheated when cold.
        constexpr double T0 = 0.3, T_MIN = 0.03, ALPHA = 0.99;
        std::vector<std::size_t> near;
        double t = T0;
        const std::uint64_t epoch = std::max<std::uint64_t>(200, 2 * lines.size());
        // The clock is read about every million subset visits.
        const int n = state_.N(), m = state_.M(), k = state_.K();
        const std::uint64_t moveCost =
            2 * Choose(LINE_SIZE - 1, k - 1) * Choose(n - LINE_SIZE - 1, m - k) + lines.size();
        const std::uint64_t pollEvery = std::clamp<std::uint64_t>(1000000 / moveCost, 1, 256);
        std::uint64_t moves = 0;
        for (;;) {
            if (state_.Uncovered() == 0) {
                DropRedundant(lines);
                if (lines.size() < best_.size() || best_.empty()) best_ = lines;
                if (Done() || lines.size() <= 1 || Poll() || TimeUp()) return;
                const std::size_t weakest = WeakestLine(lines);
                state_.Remove(lines[weakest]);
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(weakest));
                continue;
            }
            if (++moves % pollEvery == 0 && (Poll() || TimeUp())) return;
            if (moves % epoch == 0) {
                t *= ALPHA;
                if (t < T_MIN) t = T0;
            }
            const std::uint64_t subset =
                state_.UncoveredMask(random_.Below(static_cast<std::uint32_t>(state_.Uncovered())));
            near.clear();
            int closest = -1;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const int meet = std::popcount(lines[i] & subset);
                if (meet > closest) {
                    closest = meet;
                    near.clear();
                }
                if (meet == closest) near.push_back(i);
            }
            // closest <= k - 1 as the subset is unmet, so both swaps below exist.
            const std::size_t i = near[random_.Below(static_cast<std::uint32_t>(near.size()))];
            const int x = random_.BitOf(lines[i] & ~subset);
            const int y = random_.BitOf(subset & ~lines[i]);
            const long delta = state_.Delta(lines[i], x, y);
            if (delta <= 0 || random_.Unit() < std::exp(-static_cast<double>(delta) / t)) {
                state_.Move(lines[i], x, y);
                lines[i] ^= (std::uint64_t(1) << x) | (std::uint64_t(1) << y);
            }
        }
    }

    const TGeneratorParams& params_;
    const std::function<bool(double, std::size_t)>& progress_;
    TCoverState state_;
    TRandom random_;
    TClock::time_point start_;
    double nextReport_ = 0;
    bool stopped_ = false;
    std::uint64_t bound_ = 0;
    std::size_t greedySize_ = 0;
    std::vector<std::uint64_t> best_;
};

std::vector<TSystemLine> ToLines(const std::vector<std::uint64_t>& masks) {
    std::vector<TSystemLine> lines;
    for (const std::uint64_t mask : masks) {
        TSystemLine line{};
        int j = 0;
        for (std::uint64_t m = mask; m; m &= m - 1)
            line[static_cast<std::size_t>(j++)] =
                static_cast<std::uint8_t>(std::countr_zero(m) + 1);
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

} // namespace

std::uint64_t SchonheimBound(int v, int k, int t) {
    if (t <= 0) return 1;
    if (v <= 0 || k <= 0 || t > k || k > v) return 0;
    const std::uint64_t inner = t == 1 ? 1 : SchonheimBound(v - 1, k - 1, t - 1);
    const auto vv = static_cast<std::uint64_t>(v), kk = static_cast<std::uint64_t>(k);
    return (vv * inner + kk - 1) / kk;
}

TGeneratorResult
GenerateSystem(const TGeneratorParams& params,
               const std::function<bool(double share, std::size_t best)>& progress) {
    if (params.Numbers < 7 || params.Numbers > 30 || params.M < 2 || params.M > 6 || params.K < 2 ||
        params.K > params.M || !(params.Seconds >= 0) || !std::isfinite(params.Seconds))
        throw std::invalid_argument(Format(
            Tr("Systems", "Недопустимые параметры системы: %d чисел, \"%d при %d\"!").c_str(),
            params.Numbers, params.K, params.M));
    TSearch search(params, progress);
    search.Run();

    TGeneratorResult result;
    result.Lines = ToLines(search.Best());
    result.SchonheimBound = search.Bound();
    result.GreedySize = search.GreedySize();
    result.Stopped = search.Stopped();
    // Checked afresh, independently of the search's own counts.
    result.Guarantee = *ComputeGuarantee(params.Numbers, result.Lines);
    const TGuaranteeLevel* level = result.Guarantee.Level(params.M);
    result.Verified = !result.Lines.empty() && level && level->K >= params.K;
    return result;
}

std::string SystemText(const std::vector<TSystemLine>& lines) {
    std::string text;
    text.reserve(lines.size() * 19);
    for (const TSystemLine& line : lines)
        text += Format("%.2d %.2d %.2d %.2d %.2d %.2d\r\n", line[0], line[1], line[2], line[3],
                       line[4], line[5]);
    return text;
}

} // namespace pelko
