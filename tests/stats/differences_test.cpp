/*
 * Tests the difference family of statistics: registry descriptors, the order in which the list
 * builds them, values for single draws in drawn or sorted order, gap tracking over a window,
 * selection tests, and exact counts over every combination checked against combinatorial formulas.
 * The FamilyTest fixture supplies the helpers. AddDraw loads draws, Create builds a statistic from
 * a class name, and DrawValues, CombValues or WindowValues produce value lists that Texts renders
 * or CountOf counts by key. The first test of each kind checks the table, and the later tests
 * build on statistics created from those same class names.
 */
#include "family_fixture.h"
#include "stats/stat_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {
namespace {

using test::FamilyTest;
using test::ForEachCombination;

using test::ClassRow;

// Each ClassRow parameter is checked by test::ExpectClassRow against the group sgDiffs.
class DifferenceClasses : public testing::TestWithParam<ClassRow> {};

TEST_P(DifferenceClasses, CodeCaptionGroupAndFlags) { test::ExpectClassRow(GetParam(), sgDiffs); }

// Rows hold class name, type, code, caption, flag letters and a final boolean. ExpectClassRow
// interprets that boolean, which is false for DIFO and for the three KDS classes.
INSTANTIATE_TEST_SUITE_P(
    Registry, DifferenceClasses,
    testing::Values(
        ClassRow{"TstDiffTotal", 0, "DIFA", "Все разности между соседними позициями", "SN", true},
        ClassRow{"TstDiffMax", 0, "DIFM", "Максимальная разность между соседними позициями", "SNG",
                 true},
        ClassRow{"TstMinMaxDiffs", 0, "DIFD", "Разность между минимальным и максимальным числом", "NG",
                 true},
        ClassRow{"TstDiffSame", 0, "DIFO", "Одинаковые разности между соседними позициями", "SN",
                 false},
        ClassRow{"TstDiffSameCnt", 0, "DIFK",
                 "Количество одинаковых разностей между соседними позициями", "SNG", true},
        ClassRow{"TstCombDiffSeq2", 0, "KDS2", "Сочетания из 2 разностей между числами", "S", false},
        ClassRow{"TstCombDiffSeq3", 0, "KDS3", "Сочетания из 3 разностей между числами", "S", false},
        ClassRow{"TstCombDiffSeq4", 0, "KDS4", "Сочетания из 4 разностей между числами", "S", false}));

// Only the eight difference classes are collected, in the order Methods() yields them. Getting
// exactly these eight codes shows one method per class, listed in table order.
TEST(DifferenceRegistry, BuildListsTheFamilyInTableOrder) {
    TStatList list;
    list.Build();
    std::vector<std::string> codes;
    // The inner loop over names only filters. Codes are appended in method order, not name order,
    // so the comparison really tests how Build orders the list.
    for (const TStatMethod& m : list.Methods())
        for (const std::string_view name :
             {"TstDiffTotal", "TstDiffMax", "TstMinMaxDiffs", "TstDiffSame", "TstDiffSameCnt",
              "TstCombDiffSeq2", "TstCombDiffSeq3", "TstCombDiffSeq4"})
            if (m.StatClass->Name == name) codes.push_back(list.MethodCode(m));
    EXPECT_EQ(codes, (std::vector<std::string>{"DIFA", "DIFM", "DIFD", "DIFO", "DIFK", "KDS2",
                                               "KDS3", "KDS4"}));
}

// Each helper creates a new statistic from its class name. DrawTexts renders the values of one
// draw, and DrawCount returns how often a key occurs among them.
class DifferenceStats : public FamilyTest {
  protected:
    std::vector<std::string> DrawTexts(const char* name, int index, bool sorted) {
        auto stat = Create(name);
        return Texts(*stat, DrawValues(*stat, index, sorted));
    }
    int DrawCount(const char* name, int index, bool sorted, const TStatKey& key) {
        auto stat = Create(name);
        return CountOf(DrawValues(*stat, index, sorted), key);
    }
};

// Six numbers 7 apart give five gaps of 7. TstDiffTotal counts key 7 five times, the maximum is 7,
// the spread is 40 - 5 = 35, and the single repeated difference reads "7 x 5". Sliding windows
// over five gaps give 4 pairs, 3 triples and 2 quadruples.
TEST_F(DifferenceStats, EvenlySpacedDraw) {
    AddDraw({5, 12, 19, 26, 33, 40});
    EXPECT_EQ(DrawCount("TstDiffTotal", 0, false, TStatKey::FromK(7)), 5);
    EXPECT_EQ(DrawTexts("TstDiffMax", 0, false), std::vector<std::string>{"7"});
    EXPECT_EQ(DrawTexts("TstMinMaxDiffs", 0, false), std::vector<std::string>{"35"});
    EXPECT_EQ(DrawTexts("TstDiffSame", 0, false), std::vector<std::string>{"7 x 5"});
    EXPECT_EQ(DrawTexts("TstDiffSameCnt", 0, false), std::vector<std::string>{"5"});
    // The text list holds the distinct key "7:7" only once, while the count of that key is 4.
    EXPECT_EQ(DrawTexts("TstCombDiffSeq2", 0, false), std::vector<std::string>{"7:7"});
    EXPECT_EQ(DrawCount("TstCombDiffSeq2", 0, false, TStatKey::FromK(7, 7)), 4);
    EXPECT_EQ(DrawCount("TstCombDiffSeq3", 0, false, TStatKey::FromK(7, 7, 7)), 3);
    EXPECT_EQ(DrawCount("TstCombDiffSeq4", 0, false, TStatKey::FromK(7, 7, 7, 7)), 2);
    EXPECT_EQ(DrawTexts("TstCombDiffSeq4", 0, false), std::vector<std::string>{"7:7:7:7"});
}

TEST_F(DifferenceStats, DrawnOrderUnlessSorted) {
    AddDraw({40, 5, 33, 12, 26, 19}); // differences 35, 28, 21, 14, 7
    // Unsorted differences are taken between neighbours as drawn, by absolute size: |5 - 40| = 35.
    // Sorting the draw first makes every gap 7.
    EXPECT_EQ(DrawTexts("TstDiffMax", 0, false), std::vector<std::string>{"35"});
    EXPECT_EQ(DrawTexts("TstDiffMax", 0, true), std::vector<std::string>{"7"});
    EXPECT_EQ(DrawTexts("TstMinMaxDiffs", 0, false), std::vector<std::string>{"35"});
    // Minimum and maximum do not depend on order, so the spread is 35 either way.
    EXPECT_EQ(DrawTexts("TstMinMaxDiffs", 0, true), std::vector<std::string>{"35"});
    EXPECT_EQ(DrawTexts("TstDiffTotal", 0, false),
              (std::vector<std::string>{"35", "28", "21", "14", "7"}));
    EXPECT_EQ(DrawTexts("TstCombDiffSeq3", 0, false),
              (std::vector<std::string>{"35:28:21", "28:21:14", "21:14:7"}));
    EXPECT_EQ(DrawTexts("TstDiffSameCnt", 0, true), std::vector<std::string>{"5"});
    auto max = Create("TstDiffMax");
    // The graph value of the draw, with sorting off, is the same unsorted maximum gap of 35.
    EXPECT_EQ(dynamic_cast<TCustomGraphStat&>(*max).GraphValueOfDraw(0, 0, false), 35);
}

// With no draws added, only combinations and the full window are exercised.
TEST_F(DifferenceStats, Spread) {
    auto stat = Create("TstMinMaxDiffs");
    EXPECT_EQ(Texts(*stat, CombValues(*stat, {1, 2, 3, 4, 5, 45})), std::vector<std::string>{"44"});
    EXPECT_EQ(Texts(*stat, CombValues(*stat, {1, 2, 3, 4, 5, 6})), std::vector<std::string>{"5"});
    // The window call with -1 yields 44 entries for the spread and 5 for the repeat count. These
    // sizes equal the number of values in 1..44 and in 1..5.
    EXPECT_EQ(WindowValues(*stat, 0, -1, false).size(), 44u);
    EXPECT_EQ(WindowValues(*Create("TstDiffSameCnt"), 0, -1, false).size(), 5u);
}

// Differences 2, 7, 10, 10, 10 are listed distinct in order of first appearance, each with its
// multiplicity. The repeat count is the largest multiplicity, 3.
TEST_F(DifferenceStats, RepeatsInOrderOfFirstAppearance) {
    AddDraw({1, 3, 10, 20, 30, 40}); // differences 2, 7, 10, 10, 10
    EXPECT_EQ(DrawTexts("TstDiffSame", 0, false),
              (std::vector<std::string>{"2 x 1", "7 x 1", "10 x 3"}));
    EXPECT_EQ(DrawTexts("TstDiffSameCnt", 0, false), std::vector<std::string>{"3"});
    auto stat = Create("TstDiffSame");
    // A key (difference, multiplicity) must match the multiplicity exactly: (10, 3) is held and
    // (10, 2) is not.
    EXPECT_TRUE(Test(*stat, Select({TStatKey::FromK(10, 3)}), {1, 3, 10, 20, 30, 40}));
    EXPECT_FALSE(Test(*stat, Select({TStatKey::FromK(10, 2)}), {1, 3, 10, 20, 30, 40}));
    EXPECT_TRUE(WindowValues(*stat, 0, -1, false).empty());
}

// Gaps between occurrences are measured on the first difference (first window) only.
TEST_F(DifferenceStats, GapsTrackedOnTheFirstValueOnly) {
    // Two identical draws make every value occur twice, one draw apart.
    AddDraw({1, 3, 10, 20, 30, 40});
    AddDraw({1, 3, 10, 20, 30, 40});
    auto total = Create("TstDiffTotal");
    const TStatDrawList totals = WindowValues(*total, 0, 1, false);
    const TStatDraw& two = totals[static_cast<std::size_t>(totals.Find(TStatKey::FromK(2)))];
    const TStatDraw& seven = totals[static_cast<std::size_t>(totals.Find(TStatKey::FromK(7)))];
    EXPECT_EQ(two.MinPeriod, 1);
    // Difference 7 is the second value of the draw, so its period stays 0 even though Count
    // reaches 2.
    EXPECT_EQ(seven.MinPeriod, 0);
    EXPECT_EQ(seven.PrevDraw, 101);
    EXPECT_EQ(seven.Count, 2);

    auto seq = Create("TstCombDiffSeq2");
    const TStatDrawList windows = WindowValues(*seq, 0, 1, false);
    // For sequences only the first window, (2, 7), gets a period. The second window, (7, 10),
    // keeps MaxPeriod 0.
    EXPECT_EQ(windows[static_cast<std::size_t>(windows.Find(TStatKey::FromK(2, 7)))].MaxPeriod, 1);
    EXPECT_EQ(windows[static_cast<std::size_t>(windows.Find(TStatKey::FromK(7, 10)))].MaxPeriod, 0);

    // Unlike the two classes above, the repeat class records periods for every distinct
    // difference, so (10, 3) gets MaxPeriod 1.
    auto same = Create("TstDiffSame"); // every distinct difference is tracked
    const TStatDrawList repeats = WindowValues(*same, 0, 1, false);
    EXPECT_EQ(repeats[static_cast<std::size_t>(repeats.Find(TStatKey::FromK(10, 3)))].MaxPeriod, 1);
}

TEST_F(DifferenceStats, SequenceSelectionKeepsTheOrderOfDifferences) {
    auto stat = Create("TstCombDiffSeq2");
    const TStatSelection threeSeven = Select({TStatKey::FromK(3, 7)});
    // The draw's differences are 3, 7, 9, 10, 10. The key (3, 7) matches only adjacent differences
    // in that order, so 7 followed by 3 fails.
    EXPECT_TRUE(Test(*stat, threeSeven, {1, 4, 11, 20, 30, 40}));   // 3, 7, ...
    EXPECT_FALSE(Test(*stat, threeSeven, {1, 8, 11, 20, 30, 40}));  // 7, 3, ...
    EXPECT_TRUE(CombValues(*stat, {1, 4, 11, 20, 30, 40}).empty()); // not combinable
    // (7, 9, 10, 10) is the last window of four differences.
    EXPECT_TRUE(Test(*Create("TstCombDiffSeq4"), Select({TStatKey::FromK(7, 9, 10, 10)}),
                     {1, 4, 11, 20, 30, 40}));
    EXPECT_TRUE(
        Test(*Create("TstDiffTotal"), Select({TStatKey::FromK(9)}), {1, 4, 11, 20, 30, 40}));
    EXPECT_FALSE(
        Test(*Create("TstDiffTotal"), Select({TStatKey::FromK(8)}), {1, 4, 11, 20, 30, 40}));
}

TEST_F(DifferenceStats, RunsOfCombinationsMergeLikeSingleOnes) {
    // 70,000 combinations span more than one counting run. The two inserted at the front are odd
    // inputs: one not ascending, with repeated, zero and over-45 numbers, and one shuffled draw.
    // Each statistic's run result is compared with its per-combination results.
    std::vector<TComb> combs = test::FirstCombinations(70000); // more than one counting run
    combs.insert(combs.begin(), {Comb({45, 1, 1, 0, 7, 200}), Comb({40, 5, 33, 12, 26, 19})});
    for (const char* name : {"TstDiffSame", "TstDiffSameCnt", "TstDiffMax", "TstDiffTotal"})
        test::ExpectRunMatchesSingleCombinations(*Create(name), combs);
}

// Returns 0 outside 0..n. Each step stays exact, because r holds C(n - k + i - 1, i - 1) and
// multiplying by n - k + i gives a multiple of i. Example: Choose(5, 2) gives 1 * 4 / 1 = 4, then
// 4 * 5 / 2 = 10.
long long Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    long long r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Ascending combinations whose five gaps are all at most g: gap totals T by compositions,
// each placed at 45 - T starting numbers.
long long CombsWithGapsUpTo(int g) {
    // ways[t] counts ordered gap sequences summing to t. Totals stop below 45, since a first
    // number of at least 1 plus T must stay at or below 45.
    std::vector<long long> ways(LOTTO_MAX, 0); // compositions by total
    ways[0] = 1;
    // Five rounds add one gap each, every gap in 1..g, giving the five gaps between six ascending
    // numbers.
    for (int part = 0; part < LOTTO_COUNT - 1; ++part) {
        std::vector<long long> next(LOTTO_MAX, 0);
        for (int t = 0; t < LOTTO_MAX; ++t)
            for (int d = 1; d <= g && t + d < LOTTO_MAX; ++d)
                next[static_cast<std::size_t>(t + d)] += ways[static_cast<std::size_t>(t)];
        ways = next;
    }
    long long total = 0;
    // A gap total t fits 45 - t starting numbers. Example: for g = 1 only t = 5 is reachable with
    // one way, giving 40 combinations of six consecutive numbers.
    for (int t = 0; t < LOTTO_MAX; ++t)
        total += ways[static_cast<std::size_t>(t)] * (LOTTO_MAX - t);
    return total;
}

// Walks every combination once. Full distributions are checked against closed formulas, sampled
// repeat counts against a brute-force count, and TestCombination verdicts against the distribution
// counts of the same key.
TEST_F(DifferenceStats, FullSetOfCombinations) {
    auto total = Create("TstDiffTotal");
    auto max = Create("TstDiffMax");
    auto spread = Create("TstMinMaxDiffs");
    auto same = Create("TstDiffSame");
    auto sameCnt = Create("TstDiffSameCnt");
    const TStatDrawList totalValues = test::FullDistribution(*total);
    const TStatDrawList maxValues = test::FullDistribution(*max);
    const TStatDrawList spreadValues = test::FullDistribution(*spread);
    const TStatDrawList sameValues = test::FullDistribution(*same);
    const TStatDrawList sameCntValues = test::FullDistribution(*sameCnt);
    const TStatSelection max7 = Select({TStatKey::FromK(7)});
    const TStatSelection twiceFive = Select({TStatKey::FromK(5, 2)});
    auto& sameCntGraph = dynamic_cast<TCustomGraphStat&>(*sameCnt);
    long keptMax = 0, keptSame = 0, sameCntWrong = 0, index = 0;
    ForEachCombination([&](const TComb& c) {
        // times counts the gaps equal to gap i, gap i included, so most is at least 1. Only every
        // eighth combination is brute-forced.
        if (index++ % 8 == 0) { // largest multiplicity, counted pair by pair, on a sample
            int most = 0;
            for (int i = 0; i < 5; ++i) {
                int times = 0;
                for (int j = 0; j < 5; ++j)
                    times += c[j + 1] - c[j] == c[i + 1] - c[i];
                most = std::max(most, times);
            }
            sameCntWrong += sameCntGraph.GraphValue(c, 0, 0, false) != most;
        }
        keptMax += max->TestCombination(c, max7, 0, false, false);
        keptSame += same->TestCombination(c, twiceFive, 0, false, false);
    });

    // std::max maps any negative CountOf result to 0, so an absent key compares as a zero count.
    for (int d = 1; d <= 44; ++d) {
        const TStatKey key = TStatKey::FromK(d);
        // A gap d between neighbours a and a + d leaves four numbers outside [a, a + d].
        EXPECT_EQ(std::max(CountOf(totalValues, key), 0), (45 - d) * Choose(44 - d, 4)) << d;
        // Smallest a, largest a + d, four numbers strictly between.
        const long long bySpread = (45 - d) * Choose(d - 1, 4);
        // Choose(d - 1, 4) is 0 for d < 5, since a spread below 5 cannot hold six numbers.
        EXPECT_EQ(std::max(CountOf(spreadValues, key), 0), bySpread) << d;
        // The maximum gap is exactly d when all gaps are at most d but not all are at most d - 1.
        EXPECT_EQ(std::max(CountOf(maxValues, key), 0),
                  CombsWithGapsUpTo(d) - CombsWithGapsUpTo(d - 1))
            << d;
    }
    EXPECT_EQ(sameCntWrong, 0);
    EXPECT_EQ(keptMax, CountOf(maxValues, TStatKey::FromK(7)));
    EXPECT_EQ(keptSame, CountOf(sameValues, TStatKey::FromK(5, 2)));

    // The multiplicities of one combination's distinct differences add up to its five gaps, so the
    // weighted sum is 5 per combination. The repeat count gives exactly one value per combination.
    long long weighted = 0, sameCntTotal = 0;
    for (const TStatDraw& v : sameValues)
        weighted += static_cast<long long>(v.Count) * v.Key.K(2);
    for (const TStatDraw& v : sameCntValues)
        sameCntTotal += v.Count;
    EXPECT_EQ(weighted, 5LL * COMBS_TOTAL);
    EXPECT_EQ(sameCntTotal, COMBS_TOTAL);
    // Five equal gaps d need 1 + 5d <= 45, leaving first numbers 1..45 - 5d. Summed for d = 1..8
    // this is 40 + 35 + ... + 5 = 180.
    long long evenlySpaced = 0; // five equal gaps d: 45 - 5d starting numbers
    for (int d = 1; 1 + 5 * d <= LOTTO_MAX; ++d)
        evenlySpaced += LOTTO_MAX - 5 * d;
    EXPECT_EQ(CountOf(sameCntValues, TStatKey::FromK(5)), evenlySpaced);
}

} // namespace
} // namespace pelko
