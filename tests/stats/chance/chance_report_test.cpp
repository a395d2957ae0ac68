#include "stats/chance/chance_json.h"
#include "stats/chance/chance_random.h"
#include "stats/chance/chance_report.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace pelko::test {
namespace {

// The program's rule, with one row changed so that a stake read with the wrong size shows.
const TChancePrizes PRIZES = [] {
    TChancePrizes prizes = TChancePrizes::SingleWin(100, {0, 10, 100, 1000, 5000, 1e5, 1e7});
    prizes.Prize[7][2] = 250;
    return prizes;
}();

std::uint64_t MaskOf(std::initializer_list<int> numbers) {
    std::uint64_t mask = 0;
    for (int n : numbers)
        mask |= std::uint64_t{1} << n;
    return mask;
}

// A random stake of k numbers.
TChanceStake RandomStake(TChanceRandom& random, int k, int line, int variant, std::string group) {
    std::uint64_t mask = 0;
    while (std::popcount(mask) < k)
        mask |= std::uint64_t{1} << (1 + random.Below(LOTTO_MAX));
    return {mask, k, line, variant, std::move(group)};
}

// Twelve tested draws; line 1 tried variants 1..3 (one group each), line 2 one variant in
// group "B", manual stakes of line 0 in group "" — sizes 6..9.
std::vector<TChanceDraw> MixedRun() {
    TChanceRandom random(99);
    std::vector<TChanceDraw> draws;
    for (int d = 0; d < 12; ++d) {
        TChanceDraw draw{1000 + d, random.DrawMask(), {}};
        for (int s = 0; s < 9; ++s) {
            const int variant = 1 + s % 3;
            draw.Stakes.push_back(
                RandomStake(random, 6 + s % 4, 1, variant, "A" + std::to_string(variant)));
        }
        if (d % 2) draw.Stakes.push_back(RandomStake(random, 7, 2, 5, "B"));
        draw.Stakes.push_back(RandomStake(random, 6, 0, 0, ""));
        draws.push_back(std::move(draw));
    }
    return draws;
}

TChanceReport Report(const std::vector<TChanceDraw>& draws, std::uint64_t seed, int samples) {
    TChanceOptions options;
    options.Seed = seed;
    options.Samples = samples;
    return ComputeChanceReport(draws, PRIZES, options);
}

// The simulation is unbiased: its mean prize of 20 stakes on one draw lies within 3 of its
// own standard errors of the exact expectation. Not 1: one standard error is only a 68 %
// band, so a correct simulation would miss it one seed in three; 3 covers 99.7 %, while a
// misread prize row moves the mean by many standard errors. No prize for 5 or 6 matches:
// 20,000 replicates would rarely see one, and the standard error would hide everything.
TEST(ChanceReport, SimulatedPrizeAgreesWithExactExpectation) {
    TChanceRandom random(3);
    TChanceDraw draw{1, random.DrawMask(), {}};
    for (int s = 0; s < 20; ++s)
        draw.Stakes.push_back(RandomStake(random, 6 + s % 5, 1, 0, "g"));
    draw.Stakes.push_back({MaskOf({1, 2, 3, 43, 44, 45}), 6, 1, 0, "g"}); // the edge numbers
    TChanceOptions options;
    options.Seed = 11;
    const TChancePrizes prizes = TChancePrizes::SingleWin(100, {0, 10, 100, 1000, 0, 0, 0});
    const TChanceReport r = ComputeChanceReport({draw}, prizes, options);
    EXPECT_GT(r.Total.PrizeSimulatedSE, 0);
    EXPECT_NEAR(r.Total.PrizeSimulated, r.Total.PrizeExpected, 3 * r.Total.PrizeSimulatedSE);
    EXPECT_LE(r.Total.BandLow, r.Total.ProfitExpected());
    EXPECT_GE(r.Total.BandHigh, r.Total.ProfitExpected());

    // The standard error itself: a prize of 1 for exactly 3 matches is a coin with
    // p = 0.0224 (182,780 of 8,145,060), whose mean over n tosses has SE sqrt(p (1 - p) / n).
    TChancePrizes coin;
    coin.Prize[6][3] = 1;
    const double p = MatchChances(6)[3];
    const TChanceReport c = ComputeChanceReport({{1, draw.Drawn, {draw.Stakes[0]}}}, coin, options);
    EXPECT_NEAR(c.Total.PrizeSimulatedSE, std::sqrt(p * (1 - p) / 20000), 0.0001);
}

// The smallest x with P(Binomial(n, p) <= x) >= q.
int BinomialQuantile(int n, double p, double q) {
    double pmf = std::pow(1 - p, n);
    double cdf = pmf;
    int x = 0;
    for (; cdf < q && x < n; ++x) {
        pmf *= (n - x) / (x + 1.0) * p / (1 - p);
        cdf += pmf;
    }
    return x;
}

// One 6-number stake per draw winning 1 for two or more matches: the null total over d
// draws is Binomial(d, P(m >= 2)), so the band, after the last draw and after the 100th,
// must sit at the binomial's 2.5 % and 97.5 % points (less the cost of 0.25 per stake).
TEST(ChanceReport, ProfitBandFollowsTheNullDistribution) {
    TChanceRandom random(21);
    std::vector<TChanceDraw> draws;
    for (int d = 0; d < 400; ++d)
        draws.push_back({d, random.DrawMask(), {RandomStake(random, 6, 1, 0, "")}});
    const TChancePrizes prizes = TChancePrizes::SingleWin(0.25, {0, 0, 1, 1, 1, 1, 1});
    const TMatchChances chances = MatchChances(6);
    const double p = 1 - chances[0] - chances[1];
    TChanceOptions options;
    options.Samples = 4000;
    const TChanceReport r = ComputeChanceReport(draws, prizes, options);
    for (const auto& [point, d] : {std::pair{r.Cumulative[99], 100}, {r.Cumulative[399], 400}}) {
        EXPECT_NEAR(point.BandLow + 0.25 * d, BinomialQuantile(d, p, 0.025), 1.5) << d;
        EXPECT_NEAR(point.BandHigh + 0.25 * d, BinomialQuantile(d, p, 0.975), 1.5) << d;
    }
}

// A run that holds the drawn six: chance almost never does as well, so the p-value is at
// its floor 1 / (samples + 1) and the profit is above the null band from that draw on. A
// group that won nothing is matched or beaten by every replicate: p = 1.
TEST(ChanceReport, RiggedRunBeatsChance) {
    std::vector<TChanceDraw> draws = MixedRun();
    draws[4].Stakes.push_back({draws[4].Drawn, 6, 0, 0, ""});
    std::uint64_t missed = 0; // the six smallest numbers not drawn
    for (int n = 1; std::popcount(missed) < 6; ++n)
        if (!(draws[0].Drawn >> n & 1)) missed |= std::uint64_t{1} << n;
    draws[0].Stakes.push_back({missed, 6, 0, 0, "zero"});
    const TChanceReport r = Report(draws, 5, 2000);
    ASSERT_EQ(r.Groups[4].Group, "zero"); // groups come in order of first appearance
    EXPECT_EQ(r.Groups[4].Observed[0], 1);
    EXPECT_EQ(r.Groups[4].PValue, 1);
    EXPECT_EQ(r.Total.Observed[6], 1);
    EXPECT_EQ(r.Total.PValue, 1.0 / 2001);
    EXPECT_GT(r.Total.ProfitObserved(), r.Total.BandHigh);
    EXPECT_GT(r.Cumulative[4].Observed, r.Cumulative[4].BandHigh);
    EXPECT_LT(r.Cumulative[3].Observed, r.Cumulative[3].BandHigh);
    EXPECT_EQ(r.Groups[3].Group, "");
    EXPECT_DOUBLE_EQ(r.Groups[3].PValue, 1.0 / 2001);
}

// The groups partition the run; variants are the (line, variant) pairs of lines that tried
// more than one; the chart ends at the run's own figures.
TEST(ChanceReport, GroupsAddUpAndVariantsAreAdjusted) {
    const std::vector<TChanceDraw> draws = MixedRun();
    const TChanceReport r = Report(draws, 8, 3000);
    EXPECT_EQ(r.Total.Draws, 12);
    EXPECT_EQ(r.Total.Stakes, 12 * 10 + 6);
    ASSERT_EQ(r.Groups.size(), 5u);
    EXPECT_EQ(r.Groups[0].Group, "A1");
    EXPECT_EQ(r.Groups[4].Group, "B");
    EXPECT_EQ(r.Groups[4].Draws, 6);

    TChanceFigures sum;
    for (const TChanceFigures& g : r.Groups) {
        sum.Stakes += g.Stakes;
        sum.Cost += g.Cost;
        sum.PrizeObserved += g.PrizeObserved;
        sum.PrizeExpected += g.PrizeExpected;
        sum.PrizeSimulated += g.PrizeSimulated;
        for (int m = 0; m <= LOTTO_COUNT; ++m) {
            sum.Observed[m] += g.Observed[m];
            sum.Expected[m] += g.Expected[m];
        }
    }
    EXPECT_EQ(sum.Stakes, r.Total.Stakes);
    EXPECT_EQ(sum.Observed, r.Total.Observed);
    EXPECT_DOUBLE_EQ(sum.Cost, r.Total.Cost);
    EXPECT_DOUBLE_EQ(sum.PrizeObserved, r.Total.PrizeObserved);
    EXPECT_DOUBLE_EQ(sum.PrizeExpected, r.Total.PrizeExpected);
    EXPECT_NEAR(sum.PrizeSimulated, r.Total.PrizeSimulated, 1e-9 * r.Total.PrizeSimulated);
    for (int m = 0; m <= LOTTO_COUNT; ++m)
        EXPECT_NEAR(sum.Expected[m], r.Total.Expected[m], 1e-9);
    // 6-number stakes cost one stake each; 7..9 numbers 7, 28, 84.
    EXPECT_DOUBLE_EQ(r.Total.Cost, 100.0 * (12 * (3 + 2 * 7 + 2 * 28 + 2 * 84 + 1) + 6 * 7));

    ASSERT_EQ(r.Variants.size(), 3u);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(r.Variants[v].Line, 1);
        EXPECT_EQ(r.Variants[v].Variant, v + 1);
        EXPECT_EQ(r.Variants[v].Stakes, 36);
        // Each variant is its own group here, judged on the same replicates.
        EXPECT_DOUBLE_EQ(r.Variants[v].PValue, r.Groups[v].PValue);
        EXPECT_GE(r.Variants[v].PHolm, r.Variants[v].PValue);
    }

    ASSERT_EQ(r.Cumulative.size(), 12u);
    EXPECT_EQ(r.Cumulative[0].Draw, 1000);
    EXPECT_DOUBLE_EQ(r.Cumulative.back().Observed, r.Total.ProfitObserved());
    EXPECT_DOUBLE_EQ(r.Cumulative.back().BandLow, r.Total.BandLow);
    EXPECT_DOUBLE_EQ(r.Cumulative.back().BandHigh, r.Total.BandHigh);
}

// The same seed gives the same bytes, another seed other bytes; the text reads back into a
// report that writes the same bytes, group names with quotes and line breaks included.
TEST(ChanceReport, JsonIsCanonicalAndReadsBack) {
    std::vector<TChanceDraw> draws = MixedRun();
    draws[0].Stakes[0].Group = "Линия \"1\"\n\t\\ 5/6";
    const std::string a = ChanceReportJson(Report(draws, 42, 500));
    EXPECT_EQ(a, ChanceReportJson(Report(draws, 42, 500)));
    EXPECT_NE(a, ChanceReportJson(Report(draws, 43, 500)));
    const TChanceReport back = ChanceReportFromJson(a);
    EXPECT_EQ(ChanceReportJson(back), a);
    EXPECT_EQ(back.Groups[0].Group, "Линия \"1\"\n\t\\ 5/6");
    EXPECT_TRUE(SameChanceReport(back, Report(draws, 42, 500)));
    for (const char* key : {"\"draws\": 12", "\"classes\": [{\"matches\": 0", "\"band95\": [",
                            "\"p_value\": ", "\"p_holm\": ", "\"cumulative\": ["})
        EXPECT_NE(a.find(key), std::string::npos) << key;

    for (const std::string& bad : {a.substr(0, a.size() / 2), std::string("{\"samples\": 1}"),
                                   std::string("[1, 2"), std::string("{\"seed\": \"x\"}")})
        EXPECT_THROW(ChanceReportFromJson(bad), std::runtime_error) << bad;
}

TEST(ChanceReport, StopLeavesExactFiguresAndSaysSo) {
    const std::vector<TChanceDraw> draws = MixedRun();
    int polls = 0;
    TChanceOptions options;
    options.Samples = 20000;
    options.Stop = [&] { return ++polls == 3; };
    const TChanceReport r = ComputeChanceReport(draws, PRIZES, options);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(r.Total.Stakes, 126);
    EXPECT_GT(r.Total.PrizeExpected, 0);
    EXPECT_EQ(r.Total.PValue, 1);
    EXPECT_EQ(r.Cumulative[0].BandHigh, 0);
    EXPECT_EQ(ChanceVerdict(r), "Сравнение со случайной игрой прервано");
}

TEST(ChanceReport, BadInputIsRefused) {
    const std::uint64_t six = MaskOf({1, 2, 3, 4, 5, 6});
    const std::vector<std::vector<TChanceDraw>> bad = {
        {{1, MaskOf({1, 2, 3, 4, 5}), {}}},               // five drawn numbers
        {{1, MaskOf({0, 2, 3, 4, 5, 6}), {}}},            // number 0
        {{1, six, {{MaskOf({1, 2, 3, 4, 5, 6, 7}), 6}}}}, // size disagrees with the mask
        {{1, six, {{MaskOf({1, 2, 3, 4, 5}), 5}}}},       // too small
        {{1, six, {{six | std::uint64_t{1} << 46, 7}}}},  // number 46
    };
    for (const std::vector<TChanceDraw>& draws : bad)
        EXPECT_THROW(Report(draws, 1, 10), std::invalid_argument);
    EXPECT_THROW(Report({}, 1, 0), std::invalid_argument);
}

struct TVerdictCase {
    double P;
    std::vector<double> Holm; // empty: no variants
    const char* Text;
};

TEST(ChanceReport, VerdictWording) {
    const std::vector<TVerdictCase> cases = {
        {0.2, {}, "Результат не отличается от случайной игры"},
        {0.05, {}, "Результат не отличается от случайной игры"},
        {0.012345, {}, "Результат лучше случайной игры (p = 0.0123)"},
        {0.0001, {}, "Результат лучше случайной игры (p = 0.0001)"},
        {0.00005, {}, "Результат лучше случайной игры (p < 0.0001)"},
        {0.001, {0.3, 0.06}, "Результат не отличается от случайной игры (проверено вариантов: 2)"},
        {0.9,
         {0.3, 0.0456, 1},
         "Результат лучше случайной игры (p = 0.0456 с поправкой Холма, проверено вариантов: 3)"},
    };
    for (const TVerdictCase& c : cases) {
        TChanceReport r;
        r.Total.PValue = c.P;
        for (double h : c.Holm)
            r.Variants.push_back({1, 1, 1, h / 2, h});
        EXPECT_EQ(ChanceVerdict(r), c.Text) << c.P;
    }
}

// The budget run: 100 tested draws of 200 stakes, 20,000 replicates. Prints the time; run
// with --gtest_also_run_disabled_tests.
TEST(ChanceReport, DISABLED_Speed) {
    TChanceRandom random(7);
    std::vector<TChanceDraw> draws;
    for (int d = 0; d < 100; ++d) {
        TChanceDraw draw{d + 1, random.DrawMask(), {}};
        for (int s = 0; s < 200; ++s)
            draw.Stakes.push_back(
                RandomStake(random, 6 + s % 3, s % 4, s % 8, "g" + std::to_string(s % 8)));
        draws.push_back(std::move(draw));
    }
    const auto start = std::chrono::steady_clock::now();
    const TChanceReport r = Report(draws, 1, 20000);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("100 draws x 200 stakes x 20000 samples: %.3f s (p = %g)\n", took.count(),
                r.Total.PValue);
}

} // namespace
} // namespace pelko::test
