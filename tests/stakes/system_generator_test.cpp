/*
 * Checks GenerateSystem, which searches, within a time budget and from a seed, for lines over 1..N
 * such that every m-subset of 1..N shares at least k numbers with some line. MeetsEverySubset
 * checks each result on its own. The tests also cover the Schönheim lower bound, repeatability
 * under a fixed seed, stopping through the progress callback, parameter checks and the text form
 * of a system.
 */
#include "stakes/system_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <tuple>

namespace pelko {
namespace {

// Gathers the five generator parameters. The seed defaults to 1, so tests that do not care about
// it stay repeatable.
TGeneratorParams Params(int numbers, int k, int m, double seconds, std::uint64_t seed = 1) {
    TGeneratorParams p;
    p.Numbers = numbers;
    p.K = k;
    p.M = m;
    p.Seconds = seconds;
    p.Seed = seed;
    return p;
}

// Every m-subset of 1..N meets some line in k or more, checked by nested loops over
// positions rather than masks.
bool MeetsEverySubset(const std::vector<TSystemLine>& lines, int numbers, int k, int m) {
    // Starts at the first subset in lexicographic order, {1, 2, …, m}.
    std::vector<int> subset(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i)
        subset[static_cast<std::size_t>(i)] = i + 1;
    for (;;) {
        bool met = false;
        for (const TSystemLine& line : lines) {
            int common = 0;
            for (const int p : subset)
                common += std::count(line.begin(), line.end(), p) > 0;
            met = met || common >= k;
        }
        if (!met) return false;
        // Finds the rightmost position that can still grow; position i peaks at numbers − m + 1 +
        // i. For numbers 5 and m 3, the last position of {1, 2, 5} is at its peak of 5, so
        // position 1 grows, giving {1, 3, 4}.
        int i = m - 1;
        while (i >= 0 && subset[static_cast<std::size_t>(i)] == numbers - m + 1 + i)
            --i;
        // Every position is at its peak, so the last subset has been checked and all of them were
        // met.
        if (i < 0) return true;
        ++subset[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < m; ++j)
            subset[static_cast<std::size_t>(j)] = subset[static_cast<std::size_t>(j) - 1] + 1;
    }
}

struct TTarget {
    int numbers, k, m;
    std::size_t atMost; // lines
};
class GeneratedSystem : public ::testing::TestWithParam<TTarget> {};

TEST_P(GeneratedSystem, MeetsItsTargetAndIsSorted) {
    const TTarget t = GetParam();
    // Half a second is the budget. The result must be verified, cover every subset, stay within
    // atMost and the greedy size, and record its line count and guarantee level.
    const TGeneratorResult r = GenerateSystem(Params(t.numbers, t.k, t.m, 0.5));
    ASSERT_FALSE(r.Lines.empty());
    EXPECT_TRUE(r.Verified);
    EXPECT_TRUE(MeetsEverySubset(r.Lines, t.numbers, t.k, t.m));
    EXPECT_LE(r.Lines.size(), t.atMost);
    EXPECT_LE(r.Lines.size(), r.GreedySize);
    EXPECT_EQ(r.Guarantee.Combinations, static_cast<int>(r.Lines.size()));
    EXPECT_GE(r.Guarantee.Level(t.m)->K, t.k);
    // Lines come out sorted with no repeats, and so do the numbers within each line.
    EXPECT_TRUE(std::is_sorted(r.Lines.begin(), r.Lines.end()));
    EXPECT_EQ(std::adjacent_find(r.Lines.begin(), r.Lines.end()), r.Lines.end());
    for (const TSystemLine& line : r.Lines) {
        EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
        EXPECT_EQ(std::adjacent_find(line.begin(), line.end()), line.end());
        EXPECT_GE(line.front(), 1);
        EXPECT_LE(line.back(), t.numbers);
    }
}

// C(8,6,3) = 4, C(9,6,3) = 7 and two lines for "2 при 6" over 11 are the optimum sizes.
INSTANTIATE_TEST_SUITE_P(Systems, GeneratedSystem,
                         ::testing::Values(TTarget{8, 3, 3, 4}, TTarget{9, 3, 3, 7},
                                           TTarget{10, 4, 5, 8}, TTarget{11, 2, 6, 2},
                                           TTarget{14, 2, 3, 5}));

TEST(SystemGenerator, SchonheimBoundsOfKnownCases) {
    EXPECT_EQ(SchonheimBound(10, 6, 3), 7u);
    EXPECT_EQ(SchonheimBound(12, 6, 3), 14u);
    EXPECT_EQ(SchonheimBound(15, 6, 3), 30u);
    EXPECT_EQ(SchonheimBound(8, 6, 3), 4u);
    EXPECT_EQ(SchonheimBound(7, 6, 6), 7u);
    EXPECT_EQ(SchonheimBound(12, 6, 1), 2u);
    // With k equal to m the result carries the bound; with k below m it carries 0.
    EXPECT_EQ(GenerateSystem(Params(12, 3, 3, 0)).SchonheimBound, 14u);
    EXPECT_EQ(GenerateSystem(Params(12, 3, 4, 0)).SchonheimBound, 0u);
}

// Cases that end at their lower bound, so the time taken does not matter.
TEST(SystemGenerator, TheSameSeedGivesTheSameSystem) {
    // The same seed, 77, must reproduce both the final lines and the greedy size.
    for (const auto& [n, k, m] : {std::tuple{8, 3, 3}, std::tuple{9, 2, 2}, std::tuple{10, 2, 2}}) {
        const TGeneratorResult a = GenerateSystem(Params(n, k, m, 0.3, 77));
        const TGeneratorResult b = GenerateSystem(Params(n, k, m, 0.3, 77));
        EXPECT_EQ(a.Lines, b.Lines) << n << " " << k << " " << m;
        EXPECT_EQ(a.GreedySize, b.GreedySize);
    }
}

TEST(SystemGenerator, AStopReturnsPromptly) {
    const auto started = std::chrono::steady_clock::now();
    int calls = 0;
    double lastShare = -1;
    // A 60-second budget over 30 numbers would run long. The callback asks to stop on its third
    // call and also checks that the reported share never goes down.
    const TGeneratorResult r = GenerateSystem(Params(30, 3, 3, 60), [&](double share, std::size_t) {
        EXPECT_GE(share, lastShare);
        lastShare = share;
        return ++calls >= 3;
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(calls, 3);
    // Stopping must end the search well inside two seconds, and any lines that are returned are
    // verified.
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(r.Verified, !r.Lines.empty());

    // Stopped before the first system exists: nothing is handed out.
    const TGeneratorResult none =
        GenerateSystem(Params(30, 3, 3, 60), [](double, std::size_t) { return true; });
    EXPECT_TRUE(none.Stopped);
    EXPECT_TRUE(none.Lines.empty());
    EXPECT_FALSE(none.Verified);
}

TEST(SystemGenerator, RefusesParametersOutsideTheirRanges) {
    // Refused: 6 or 31 numbers, a k of 1, a k above m, an m of 7 or of 1, and a negative time. A
    // budget of 0 is accepted in the bound test.
    for (const TGeneratorParams& p :
         {Params(6, 3, 3, 1), Params(31, 3, 3, 1), Params(12, 1, 3, 1), Params(12, 4, 3, 1),
          Params(12, 3, 7, 1), Params(12, 2, 1, 1), Params(12, 3, 3, -1)})
        EXPECT_THROW(GenerateSystem(p), std::invalid_argument)
            << p.Numbers << " " << p.K << " " << p.M << " " << p.Seconds;
}

TEST(SystemGenerator, SystemTextHasTwoDigitPositionsAndCrLf) {
    // Each number is written as two digits with a leading zero, separated by spaces, and each line
    // ends in CRLF; no lines give empty text.
    EXPECT_EQ(SystemText({{1, 2, 3, 4, 5, 6}, {7, 18, 19, 20, 29, 30}}),
              "01 02 03 04 05 06\r\n07 18 19 20 29 30\r\n");
    EXPECT_EQ(SystemText({}), "");
}

} // namespace
} // namespace pelko
