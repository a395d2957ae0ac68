/*
 * Runs the back-test against random play in two passes over the tested draws. The first scores the
 * actual draws through the stake set, filling exact counts, expected prizes, costs, each draw's
 * observed profit for the chart, group figures and variant prizes. The second replays each tested
 * draw Samples times with seeded random masks, scored by the same Score call, and keeps one
 * running prize total per replicate for the run, each group and each variant. Those totals then
 * give the simulated mean and its error, the 95 % bands, the p-values and the Holm-adjusted
 * variant p-values.
 */
#include "stats/chance/chance_report.h"

#include "core/format.h"
#include "core/translation.h"
#include "stats/chance/chance_random.h"
#include "stats/chance/chance_stakes.h"
#include "stats/chance/holm.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace pelko {

namespace {

// At 20000 samples the callback runs five times per tested draw, at r = 0, 4096, 8192, 12288 and
// 16384.
constexpr int STOP_POLL = 4096; // replicates between polls of the Stop callback

// The type-7 quantile: linear between the order statistics around q * (n - 1). Reorders
// the values.
double Quantile(std::vector<double>& values, double q) {
    const std::size_t n = values.size();
    // With n = 20000 and q = 0.025, h = 499.975, so lo = 499 and the result lies 0.975 of the way
    // from the 500th to the 501st smallest value.
    const double h = q * static_cast<double>(n - 1);
    const auto lo = static_cast<std::size_t>(h);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(lo),
                     values.end());
    const double a = values[lo];
    const double frac = h - static_cast<double>(lo);
    // frac == 0 covers both q = 0 and q = 1, so no upper neighbour is needed there; lo + 1 >= n
    // keeps the next read inside the vector.
    if (frac == 0 || lo + 1 >= n) return a;
    // After nth_element everything past lo is no smaller than values[lo], so the smallest of those
    // is the next order statistic without a full sort.
    const double b =
        *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(lo) + 1, values.end());
    return a + frac * (b - a);
}

// The 95 % band of the profit (totals - cost) over the replicates.
std::pair<double, double> ProfitBand(const double* totals, int samples, double cost,
                                     std::vector<double>& scratch) {
    scratch.resize(static_cast<std::size_t>(samples));
    for (int r = 0; r < samples; ++r)
        scratch[r] = totals[r] - cost;
    // Both quantiles read the same scratch; the reordering by the first call leaves the set of
    // values unchanged, so the second is unaffected.
    const double low = Quantile(scratch, 0.025);
    return {low, Quantile(scratch, 0.975)};
}

// One-sided: how often chance wins at least as much, counting the observed run itself.
double PValue(const double* totals, int samples, double observed) {
    std::int64_t atLeast = 0;
    for (int r = 0; r < samples; ++r)
        atLeast += totals[r] >= observed;
    // A tie counts as a hit. With 20000 samples and no replicate reaching the observed prize, p =
    // 1 / 20001, the smallest value possible.
    return static_cast<double>(1 + atLeast) / (samples + 1.0);
}

void SetSimulated(TChanceFigures& f, const double* totals, int samples,
                  std::vector<double>& scratch) {
    double sum = 0;
    for (int r = 0; r < samples; ++r)
        sum += totals[r];
    const double mean = sum / samples;
    double squares = 0;
    for (int r = 0; r < samples; ++r)
        squares += (totals[r] - mean) * (totals[r] - mean);
    f.PrizeSimulated = mean;
    // Standard error of the mean: sample variance with an n - 1 divisor, divided by samples, then
    // square-rooted; one replicate has no spread, so 0.
    f.PrizeSimulatedSE = samples > 1 ? std::sqrt(squares / (samples - 1) / samples) : 0.0;
    // PrizeObserved and Cost must already be filled by the pass over the actual draws, since the
    // p-value and the profit band read them.
    f.PValue = PValue(totals, samples, f.PrizeObserved);
    std::tie(f.BandLow, f.BandHigh) = ProfitBand(totals, samples, f.Cost, scratch);
}

// Adds one stake to f. The expected match counts and expected prize add up over stakes by
// linearity, so summing the per-size exact values gives exact totals.
void AddStake(TChanceFigures& f, double cost, int m, const TMatchChances& chances,
              double expectedPrize) {
    ++f.Stakes;
    f.Cost += cost;
    ++f.Observed[m];
    for (int i = 0; i <= LOTTO_COUNT; ++i)
        f.Expected[i] += chances[i];
    f.PrizeExpected += expectedPrize;
}

} // namespace

double TChanceReport::BestHolm() const {
    double best = 1;
    for (const TChanceVariant& v : Variants)
        best = std::min(best, v.PHolm);
    return best;
}

TChanceReport ComputeChanceReport(const std::vector<TChanceDraw>& draws,
                                  const TChancePrizes& prizes, const TChanceOptions& options) {
    // Checked first: with zero samples the mean, quantiles and p-values below would divide by zero
    // or index an empty vector.
    if (options.Samples < 1)
        throw std::invalid_argument(Tr("Chance", "Число испытаний должно быть положительным"));
    // Validation happens here; a bad draw or stake throws before any figure is computed.
    const TChanceStakeSet set(draws, prizes);
    const std::size_t drawCount = set.DrawCount();
    const std::size_t groupCount = set.Groups().size();
    const std::size_t variantCount = set.Variants().size();

    TChanceReport report;
    report.Seed = options.Seed;
    report.Samples = options.Samples;
    report.Total.Draws = static_cast<std::int64_t>(drawCount);
    report.Groups.resize(groupCount);
    for (std::size_t g = 0; g < groupCount; ++g)
        report.Groups[g].Group = set.Groups()[g];
    report.Variants.resize(variantCount);
    for (std::size_t v = 0; v < variantCount; ++v)
        std::tie(report.Variants[v].Line, report.Variants[v].Variant) = set.Variants()[v];

    // The exact chances and expected prize depend only on the stake size, so they are computed
    // once per size and looked up for every stake.
    std::array<TMatchChances, CHANCE_MAX_STAKE + 1> chances{};
    std::array<double, CHANCE_MAX_STAKE + 1> expectedPrize{};
    for (int k = CHANCE_MIN_STAKE; k <= CHANCE_MAX_STAKE; ++k) {
        chances[k] = MatchChances(k);
        expectedPrize[k] = prizes.ExpectedPrize(k);
    }

    // The actual draws, scored exactly as the replicates will be.
    std::vector<double> sums(set.SegmentCount());
    std::vector<double> drawCost(drawCount, 0.0);
    std::vector<double> variantPrize(variantCount, 0.0);
    // Starts at drawCount, which no d equals, so the first draw where a group appears is always
    // counted.
    std::vector<std::size_t> lastDraw(groupCount, drawCount);
    double prize = 0;
    double cost = 0;
    for (std::size_t d = 0; d < drawCount; ++d) {
        const std::uint64_t drawn = draws[d].Drawn;
        set.Score(d, drawn, sums.data());
        double drawPrize = 0;
        TChanceFigures here; // this draw's stakes; its cost and prize are summed per draw
        for (std::size_t s = set.SegmentBegin(d); s < set.SegmentEnd(d); ++s) {
            const TChanceStakeSet::TSegment& seg = set.Segment(s);
            TChanceFigures& group = report.Groups[seg.Group];
            drawPrize += sums[s];
            group.PrizeObserved += sums[s];
            if (seg.Variant >= 0) {
                variantPrize[seg.Variant] += sums[s];
                report.Variants[seg.Variant].Stakes += seg.End - seg.Begin;
            }
            // A group with several variant segments in one draw is counted as one tested draw, not
            // one per segment.
            if (lastDraw[seg.Group] != d) {
                lastDraw[seg.Group] = d;
                ++group.Draws;
            }
            for (std::uint32_t i = seg.Begin; i < seg.End; ++i) {
                const int k = set.Size(i);
                const int m = std::popcount(set.Mask(i) & drawn);
                drawCost[d] += prizes.Cost[k];
                AddStake(here, prizes.Cost[k], m, chances[k], expectedPrize[k]);
                AddStake(group, prizes.Cost[k], m, chances[k], expectedPrize[k]);
            }
        }
        // Total takes stakes, counts and expected prize from here, but its cost and prize come
        // from the running sums below, added draw by draw in the same order as the replicate
        // totals, so equal outcomes give bit-equal totals and ties in PValue are exact.
        report.Total.Stakes += here.Stakes;
        for (int m = 0; m <= LOTTO_COUNT; ++m) {
            report.Total.Observed[m] += here.Observed[m];
            report.Total.Expected[m] += here.Expected[m];
        }
        report.Total.PrizeExpected += here.PrizeExpected;
        prize += drawPrize;
        cost += drawCost[d];
        // The band fields stay 0 until the simulation finishes; a stopped run leaves them so.
        report.Cumulative.push_back({draws[d].Number, prize - cost, 0, 0});
    }
    report.Total.PrizeObserved = prize;
    report.Total.Cost = cost;

    // Replicates: tested draw by tested draw, so that only running sums are kept for the
    // chart. Memory is samples * (1 + groups + variants) doubles.
    const int samples = options.Samples;
    const auto n = static_cast<std::size_t>(samples);
    std::vector<double> total(n, 0.0);
    std::vector<double> groupTotals(groupCount * n, 0.0);
    std::vector<double> variantTotals(variantCount * n, 0.0);
    std::vector<std::pair<double, double>> bands(drawCount);
    std::vector<double> scratch;
    // One generator is drawn from draw by draw, replicate by replicate; changing the order of the
    // loops would change every figure for a given seed.
    TChanceRandom random(options.Seed);
    double runningCost = 0;
    for (std::size_t d = 0; d < drawCount; ++d) {
        const std::size_t first = set.SegmentBegin(d);
        const std::size_t last = set.SegmentEnd(d);
        for (std::size_t r = 0; r < n; ++r) {
            if (r % STOP_POLL == 0 && options.Stop && options.Stop()) {
                report.Stopped = true;
                // Returns with the exact figures complete and every simulated figure at its
                // default, as Stopped documents.
                return report;
            }
            set.Score(d, random.DrawMask(), sums.data());
            double drawPrize = 0;
            for (std::size_t s = first; s < last; ++s) {
                const TChanceStakeSet::TSegment& seg = set.Segment(s);
                drawPrize += sums[s];
                // Laid out group-major, so each group's replicates are contiguous and can be
                // passed to SetSimulated as one pointer.
                groupTotals[seg.Group * n + r] += sums[s];
                if (seg.Variant >= 0) variantTotals[seg.Variant * n + r] += sums[s];
            }
            total[r] += drawPrize;
        }
        runningCost += drawCost[d];
        // The band of cumulative profit after draw d: each replicate's running prize less the
        // run's cost so far.
        bands[d] = ProfitBand(total.data(), samples, runningCost, scratch);
    }

    for (std::size_t d = 0; d < drawCount; ++d)
        std::tie(report.Cumulative[d].BandLow, report.Cumulative[d].BandHigh) = bands[d];
    SetSimulated(report.Total, total.data(), samples, scratch);
    for (std::size_t g = 0; g < groupCount; ++g)
        SetSimulated(report.Groups[g], &groupTotals[g * n], samples, scratch);
    std::vector<double> pValues(variantCount);
    for (std::size_t v = 0; v < variantCount; ++v)
        pValues[v] = PValue(&variantTotals[v * n], samples, variantPrize[v]);
    // Adjusted across all variants of the run at once.
    const std::vector<double> adjusted = Holm(pValues);
    for (std::size_t v = 0; v < variantCount; ++v) {
        report.Variants[v].PValue = pValues[v];
        report.Variants[v].PHolm = adjusted[v];
    }
    return report;
}

std::string ChanceVerdict(const TChanceReport& report) {
    if (report.Stopped) return Tr("Chance", "Сравнение со случайной игрой прервано");
    const int variants = static_cast<int>(report.Variants.size());
    // With variants the verdict rests on their best adjusted p-value; without them, on the run's
    // own p-value.
    const double p = variants > 0 ? report.BestHolm() : report.Total.PValue;
    if (p >= 0.05) {
        if (variants == 0) return Tr("Chance", "Результат не отличается от случайной игры");
        return Format(
            Tr("Chance", "Результат не отличается от случайной игры (проверено вариантов: %d)")
                .c_str(),
            variants);
    }
    // Below 0.0001 the digits say nothing a person needs (the floor is 1 / (samples + 1)).
    const bool tiny = p < 0.0001;
    // Below the cut the text shows a fixed 0.0001 with a less-than sign; otherwise three
    // significant digits, for example 0.0234.
    const std::string pText = tiny ? std::string("0.0001") : Format("%.3g", p);
    std::string text;
    if (variants == 0)
        text = tiny ? Tr("Chance", "Результат лучше случайной игры (p < %s)")
                    : Tr("Chance", "Результат лучше случайной игры (p = %s)");
    else
        text = tiny ? Tr("Chance", "Результат лучше случайной игры (p < %s с поправкой Холма, "
                                   "проверено вариантов: %d)")
                    : Tr("Chance", "Результат лучше случайной игры (p = %s с поправкой Холма, "
                                   "проверено вариантов: %d)");
    // The variant texts take a second placeholder for the count, so the argument lists differ.
    return variants == 0 ? Format(text.c_str(), pText.c_str())
                         : Format(text.c_str(), pText.c_str(), variants);
}

} // namespace pelko
