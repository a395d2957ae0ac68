#include "stats/chance/chance_prizes.h"
#include "stats/chance/chance_random.h"
#include "stats/chance/holm.h"
#include "stats/chance/null_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace pelko::test {
namespace {

std::uint64_t MaskOf(std::initializer_list<int> numbers) {
    std::uint64_t mask = 0;
    for (int n : numbers)
        mask |= std::uint64_t{1} << n;
    return mask;
}

// The match histogram of each stake over all 8,145,060 draws.
std::vector<TMatchCounts> EnumerateDraws(const std::vector<std::uint64_t>& stakes) {
    std::vector<TMatchCounts> hist(stakes.size(), TMatchCounts{});
    auto bit = [](int n) { return std::uint64_t{1} << n; };
    for (int a = 1; a <= 40; ++a)
        for (int b = a + 1; b <= 41; ++b)
            for (int c = b + 1; c <= 42; ++c)
                for (int d = c + 1; d <= 43; ++d)
                    for (int e = d + 1; e <= 44; ++e) {
                        const std::uint64_t five = bit(a) | bit(b) | bit(c) | bit(d) | bit(e);
                        for (int f = e + 1; f <= 45; ++f)
                            for (std::size_t s = 0; s < stakes.size(); ++s)
                                ++hist[s][std::popcount((five | bit(f)) & stakes[s])];
                    }
    return hist;
}

// How many six-number subsets of the stake match i numbers of the draw, by listing them.
TMatchCounts ListSubCombinations(std::uint64_t stake, std::uint64_t drawn) {
    std::vector<int> numbers;
    for (int n = 1; n <= LOTTO_MAX; ++n)
        if (stake >> n & 1) numbers.push_back(n);
    TMatchCounts out{};
    const int k = static_cast<int>(numbers.size());
    for (std::uint32_t pick = 0; pick < (1u << k); ++pick) {
        if (std::popcount(pick) != LOTTO_COUNT) continue;
        std::uint64_t sub = 0;
        for (int i = 0; i < k; ++i)
            if (pick >> i & 1) sub |= std::uint64_t{1} << numbers[i];
        ++out[std::popcount(sub & drawn)];
    }
    return out;
}

// A draw sharing exactly j numbers with the stake: j of its numbers, then numbers outside.
std::uint64_t DrawMatching(std::uint64_t stake, int j) {
    std::uint64_t drawn = 0;
    int inside = 0, outside = 0;
    for (int n = 1; n <= LOTTO_MAX; ++n) {
        const bool in = stake >> n & 1;
        if (in && inside < j) ++inside, drawn |= std::uint64_t{1} << n;
        if (!in && outside < LOTTO_COUNT - j) ++outside, drawn |= std::uint64_t{1} << n;
    }
    return drawn;
}

// The exact formulas against brute force over every possible draw, for a 7- and an
// 8-number stake: the match distribution, the sub-combinations' matches and the expected
// prize of a table whose prizes depend on the stake size.
TEST(ChanceNullModel, MatchesAndPrizesEqualEnumerationOfAllDraws) {
    const std::vector<std::uint64_t> stakes = {MaskOf({3, 9, 14, 22, 30, 41, 45}),
                                               MaskOf({1, 2, 10, 17, 25, 33, 38, 44})};
    const std::vector<TMatchCounts> hist = EnumerateDraws(stakes);
    TChancePrizes prizes = TChancePrizes::SingleWin(50, {0, 1, 100, 400, 3000, 1e5, 1e7});
    prizes.Prize[8][3] = 777; // the table is per size; the expectation must use the right row

    for (std::size_t s = 0; s < stakes.size(); ++s) {
        const int k = std::popcount(stakes[s]);
        SCOPED_TRACE(k);
        const TMatchChances p = MatchChances(k);
        TMatchChances subExpected{};
        double prizeMean = 0;
        for (int j = 0; j <= LOTTO_COUNT; ++j) {
            EXPECT_DOUBLE_EQ(p[j], static_cast<double>(hist[s][j]) / COMBS_TOTAL) << j;
            prizeMean += static_cast<double>(hist[s][j]) * prizes.Prize[k][j] / COMBS_TOTAL;
            if (j > k) continue;
            const TMatchCounts listed = ListSubCombinations(stakes[s], DrawMatching(stakes[s], j));
            EXPECT_EQ(SubCombinationMatches(k, j), listed) << j;
            for (int i = 0; i <= LOTTO_COUNT; ++i)
                subExpected[i] += static_cast<double>(hist[s][j] * listed[i]) / COMBS_TOTAL;
        }
        const TMatchChances sub = SubCombinationChances(k);
        for (int i = 0; i <= LOTTO_COUNT; ++i)
            EXPECT_NEAR(sub[i], subExpected[i], 1e-12 * ExactBinomial(k, LOTTO_COUNT)) << i;
        EXPECT_NEAR(prizes.ExpectedPrize(k), prizeMean, 1e-9 * prizeMean);
        EXPECT_DOUBLE_EQ(prizes.Cost[k], 50.0 * ExactBinomial(k, LOTTO_COUNT));
    }
}

struct THolmCase {
    std::vector<double> P;
    std::vector<double> Adjusted;
};

// Worked by hand: sort ascending, multiply by n, n-1, ..., cap at 1, carry the maximum
// forward, map back to the input order (ties keep their order).
TEST(ChanceHolm, HandComputedAdjustments) {
    const std::vector<THolmCase> cases = {
        {{}, {}},
        {{0.2}, {0.2}},
        {{0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
        {{0.5, 0.2}, {0.5, 0.4}},                 // the running maximum lifts the larger p's step
        {{0.3, 0.9, 0.6}, {0.9, 1.0, 1.0}},       // capped at 1
        {{0.01, 0.01, 0.04}, {0.03, 0.03, 0.04}}, // ties
    };
    for (const THolmCase& c : cases) {
        const std::vector<double> got = Holm(c.P);
        ASSERT_EQ(got.size(), c.Adjusted.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.Adjusted[i]) << "case of " << c.P.size() << ", " << i;
    }
}

// Stored run summaries are replayed by later versions, so the sequence of a seed is pinned
// (xoshiro256** seeded by splitmix64, worked out independently of this code).
TEST(ChanceRandom, SequenceOfASeedIsFixed) {
    TChanceRandom a(1);
    EXPECT_EQ(a.Next(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(a.Next(), 0x853b559647364ceaull);
    TChanceRandom b(2024);
    EXPECT_EQ(b.DrawMask(), MaskOf({3, 4, 8, 12, 35, 36}));
    EXPECT_EQ(b.DrawMask(), MaskOf({3, 12, 18, 26, 33, 42}));
}

// Every number 1..45 is drawn equally often: chi-square over 90,000 draws with 44 degrees
// of freedom below 78.7 (its 99.9 % point); an edge number never drawn would add ~12,000.
TEST(ChanceRandom, DrawsAreSixNumbersUniformOverOneTo45) {
    TChanceRandom random(77);
    std::array<int, LOTTO_MAX + 2> count{};
    const int draws = 90000;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t mask = random.DrawMask();
        ASSERT_EQ(std::popcount(mask), LOTTO_COUNT);
        for (int n = 0; n <= LOTTO_MAX + 1; ++n)
            count[n] += mask >> n & 1;
    }
    EXPECT_EQ(count[0], 0);
    EXPECT_EQ(count[LOTTO_MAX + 1], 0);
    const double expected = draws * 6.0 / LOTTO_MAX;
    double chi2 = 0;
    for (int n = 1; n <= LOTTO_MAX; ++n)
        chi2 += (count[n] - expected) * (count[n] - expected) / expected;
    EXPECT_LT(chi2, 78.7);
}

} // namespace
} // namespace pelko::test
