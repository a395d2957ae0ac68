/*
 * Checks the draw-exclusion code. RecentDrawsWindow turns an offset and a count into a range of
 * draw indices, and TDrawMatchSet must answer exactly as a full-match scan with CountMatches
 * would. ExcludeDrawsFromCombs drops every entry that shares all LOTTO_COUNT numbers with a draw
 * in the window and keeps the rest in source order. The exclusion also runs with a TPassThreads
 * pool and in a looked-up mode on ordered lists, and each run must equal the plain single-thread
 * pass. FindCombInDraws is checked for its newest-first order and its cap of MAX_FIND_HITS.
 */
#include "core/comb_generation.h"
#include "core/draw_match_set.h"
#include "core/exclude_draws.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pelko {
namespace {

// Builds a TComb from the listed numbers in the given order, without sorting, filling slots from
// index 0; every call here passes six numbers, so each slot is set.
TComb Comb(std::initializer_list<int> nums) {
    TComb c;
    int i = 0;
    for (const int n : nums)
        c[i++] = static_cast<std::uint8_t>(n);
    return c;
}

// Wraps a combination as a draw with the given draw number; the numbers are copied into Nums as
// they are, so tests can feed unsorted or repeated numbers.
TDrawData Draw(const TComb& c, int number = 1) {
    TDrawData d;
    d.Number = number;
    std::copy(c.begin(), c.end(), d.Nums);
    return d;
}

// Numbers the draws 1, 2, 3 and so on in list order, so index i holds Number i + 1.
TDrawsArray DrawsOf(std::initializer_list<TComb> combs) {
    TDrawsArray draws;
    for (const TComb& c : combs)
        draws.push_back(Draw(c, static_cast<int>(draws.size()) + 1));
    return draws;
}

// Each row gives the array size, the offset back from the newest draw, the count and the expected
// first and last index. For size 10, offset 2 and count 3, the window ends at 10 - 1 - 2 = 7 and
// starts at 7 - 3 + 1 = 5. A count reaching past the start clamps to index 0, even at the largest
// int. An offset reaching the size, or a count of zero or less, gives an empty window.
TEST(ExcludeDraws, WindowEndsAtTheAnalysisPoint) {
    struct {
        std::size_t Size;
        int Offset, N;
        TDrawWindow Expected;
    } cases[] = {{10, 0, 3, {7, 9}},   {10, 2, 3, {5, 7}},
                 {10, 0, 100, {0, 9}}, {10, 4, 100, {0, 5}},
                 {10, 9, 1, {0, 0}},   {10, 10, 5, {}},
                 {10, 0, 0, {}},       {10, 0, -3, {}},
                 {0, 0, 5, {}},        {10, 0, 2147483647, {0, 9}}};
    for (const auto& c : cases) {
        // Only the size matters to the window, so default draws suffice.
        const TDrawsArray draws(c.Size);
        const TDrawWindow w = RecentDrawsWindow(draws, c.Offset, c.N);
        // The bounds of an empty window are not fixed by the test, so they are compared only when
        // a range is expected.
        EXPECT_EQ(w.Empty(), c.Expected.Empty()) << c.Size << " " << c.Offset << " " << c.N;
        if (!c.Expected.Empty()) {
            EXPECT_EQ(w, c.Expected) << c.Size << " " << c.Offset << " " << c.N;
        }
    }
}

// The set must answer exactly as a scan of CountMatches = 6 would, also for repeated
// numbers and numbers outside 1..45 as files may hold them.
TEST(ExcludeDraws, MatchSetAgreesWithCountMatchesForAnyBytes) {
    // A fixed seed makes a failing round and combination repeat on the next run.
    std::mt19937 random(12345);
    auto number = [&](bool wild) {
        // When wild is set, one number in eight comes from values outside 1..45, from 0 up to 255.
        if (wild && random() % 8 == 0) {
            const int odd[] = {0, 46, 59, 60, 61, 62, 63, 64, 200, 255};
            return odd[random() % 10];
        }
        return static_cast<int>(1 + random() % 9); // small range: many repeats and hits
    };
    auto six = [&](bool wild) {
        TComb c;
        for (auto& v : c)
            v = static_cast<std::uint8_t>(number(wild));
        return c;
    };
    for (int round = 0; round < 40; ++round) {
        // Odd rounds give the draws edge values too, while the probes are always wild, so both
        // sides cover them.
        const bool wildDraws = round % 2 == 1;
        TDrawsArray draws;
        // Round r holds r + 1 draws, so sets of 1 to 40 draws are checked.
        for (int i = 0; i < 1 + round; ++i)
            draws.push_back(Draw(six(wildDraws), i + 1));
        const TDrawMatchSet set(draws, 0, static_cast<int>(draws.size()) - 1);
        for (int k = 0; k < 3000; ++k) {
            const TComb c = six(true);
            bool expected = false;
            for (const TDrawData& d : draws)
                expected |= CountMatches(d, c) == LOTTO_COUNT;
            ASSERT_EQ(set.Matches(c), expected) << "round " << round << " comb " << CombToText(c);
        }
    }
}

// Repeated high numbers whose bits would add up past 64 bits.
TEST(ExcludeDraws, RepeatedNumbersAtTheTopOfTheMaskRange) {
    for (const int high : {58, 59, 60, 61, 62, 63}) {
        const TDrawsArray draws = DrawsOf({Comb({high, 1, 2, 3, 4, 5})});
        // A set over the single draw, window 0..0.
        const TDrawMatchSet set(draws, 0, 0);
        const TComb combs[] = {Comb({high, high, high, 1, 2, 3}),
                               Comb({high, high, high, high, high, 1}),
                               Comb({high, high, 1, 1, 2, 2}), Comb({5, 4, 3, 2, 1, high}),
                               Comb({high, high, high, 1, 2, 9})};
        // Each probe repeats the high number several times, and the set must still agree with
        // CountMatches for it.
        for (const TComb& c : combs)
            EXPECT_EQ(set.Matches(c), CountMatches(draws[0], c) == LOTTO_COUNT)
                << high << ": " << CombToText(c);
    }
}

TEST(ExcludeDraws, SameSixNumbersInAnyOrderAreExcluded) {
    const TDrawsArray draws = DrawsOf({Comb({1, 2, 3, 4, 5, 6}), Comb({45, 7, 30, 12, 1, 19})});
    // The probes are a reordered draw, a five-number overlap, the second draw sorted, a repeated
    // number, a zero and a 46.
    const TComb source[] = {Comb({6, 5, 4, 3, 2, 1}),     Comb({1, 2, 3, 4, 5, 7}),
                            Comb({1, 7, 12, 19, 30, 45}), Comb({1, 1, 2, 3, 4, 5}),
                            Comb({0, 2, 3, 4, 5, 6}),     Comb({7, 12, 19, 30, 45, 46})};
    TCombList kept;
    // Offset 0 with count 2 covers both draws.
    ExcludeDrawsFromCombs(source, 6, draws, RecentDrawsWindow(draws, 0, 2), kept);
    // 1, 1, 2, 3, 4, 5 shares six pairs with 1..6, as CountMatches counts them.
    ASSERT_EQ(kept.Count(), 3u);
    // Kept entries stay in source order: indices 1, 4 and 5.
    EXPECT_EQ(kept[0], source[1]);
    EXPECT_EQ(kept[1], source[4]);
    EXPECT_EQ(kept[2], source[5]);
}

TEST(ExcludeDraws, OffsetKeepsTheNewestDrawsAndTellsProgress) {
    const TDrawsArray draws = DrawsOf({Comb({1, 2, 3, 4, 5, 6}), Comb({2, 3, 4, 5, 6, 7}),
                                       Comb({3, 4, 5, 6, 7, 8}), Comb({4, 5, 6, 7, 8, 9})});
    // Nine chosen numbers give C(9,6) = 84 entries, generated in lexicographic order.
    TCombList full;
    GenerateCombList(full, GEN_ONLY_MINE, ParseMyNumbers("1,2,3,4,5,6,7,8,9")); // 84
    ASSERT_EQ(full.Count(), 84u);
    TCombList kept;
    std::size_t reports = 0, lastDone = 0;
    // Offset 1: the newest draw 4..9 is hidden; two draws before it are excluded.
    ExcludeDrawsFromCombs(full.Data(), full.Count(), draws, RecentDrawsWindow(draws, 1, 2), kept,
                          [&](std::size_t done, std::size_t total) {
                              // Each call sees the source total and a done count that strictly
                              // grows.
                              EXPECT_EQ(total, 84u);
                              EXPECT_GT(done, lastDone);
                              lastDone = done;
                              ++reports;
                          });
    EXPECT_EQ(reports, 84u); // step 1 for fewer than 200 entries
    // Taking the window draws 2..7 and 3..8 from 84 leaves 82, while 1..6 and 4..9 lie outside the
    // window and stay.
    ASSERT_EQ(kept.Count(), 82u);
    auto has = [&](const TComb& c) { return std::find(kept.begin(), kept.end(), c) != kept.end(); };
    EXPECT_TRUE(has(Comb({1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(has(Comb({2, 3, 4, 5, 6, 7})));
    EXPECT_FALSE(has(Comb({3, 4, 5, 6, 7, 8})));
    EXPECT_TRUE(has(Comb({4, 5, 6, 7, 8, 9})));
    // Filtering a sorted list without reordering keeps it sorted.
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const TComb& a, const TComb& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }));
}

TEST(ExcludeDraws, EmptyWindowCopiesEverything) {
    const TDrawsArray draws = DrawsOf({Comb({1, 2, 3, 4, 5, 6})});
    TCombList full;
    GenerateCombList(full, GEN_ONLY_MINE, ParseMyNumbers("1,2,3,4,5,6,7"));
    TCombList kept;
    // A count of 0 gives an empty window, so all C(7,6) = 7 entries come through in their order.
    ExcludeDrawsFromCombs(full.Data(), full.Count(), draws, RecentDrawsWindow(draws, 0, 0), kept);
    ASSERT_EQ(kept.Count(), 7u);
    EXPECT_TRUE(std::equal(full.begin(), full.end(), kept.begin()));
}

// Shared by one or two pass threads, the exclusion keeps what the plain pass keeps, in its
// order: lists as generated, filtered, out of order, with an unsorted entry; draws in any
// order and one with a repeated number.
TEST(ExcludeDraws, SharedPassesKeepWhatThePlainPassKeeps) {
    TCombList full;
    // The full list yields three more: every third entry, that list with two entries swapped, and
    // that list with one entry's first and last numbers swapped.
    GenerateCombList(full, GEN_ALL, TByteSet{});
    std::vector<TComb> everyThird, outOfOrder;
    for (std::size_t i = 0; i < full.Count(); i += 3)
        everyThird.push_back(full[i]);
    outOfOrder = everyThird;
    std::swap(outOfOrder[1000], outOfOrder[200000]);
    std::vector<TComb> unsortedEntry = everyThird;
    std::swap(unsortedEntry[300000][0], unsortedEntry[300000][5]);
    std::mt19937 random(6);
    std::vector<TComb> drawCombs;
    // Every third draw is taken from the full list and may be absent from the thinned lists; the
    // others come from everyThird and so are hits there.
    for (int i = 0; i < 300; ++i) // entries of the lists, in any order, and others
        drawCombs.push_back(i % 3 == 0 ? full[random() % full.Count()] : everyThird[random() % everyThird.size()]);
    // Draw 7 holds its numbers in shuffled order.
    std::shuffle(drawCombs[7].begin(), drawCombs[7].end(), random);
    TDrawsArray draws;
    for (const TComb& c : drawCombs)
        draws.push_back(Draw(c, static_cast<int>(draws.size()) + 1));
    TDrawsArray repeated = draws;
    // Draw 150 of the second array holds its first number twice.
    repeated[150].Nums[1] = repeated[150].Nums[0];
    const std::vector<std::pair<const char*, std::vector<TComb>>> lists = {
        {"full", {full.begin(), full.end()}},
        {"every third", everyThird},
        {"out of order", outOfOrder},
        {"an entry unsorted", unsortedEntry}};
    for (const auto& [name, list] : lists)
        for (const TDrawsArray* window : {&draws, &repeated})
            for (const unsigned threads : {1u, 2u}) {
                SCOPED_TRACE(std::string(name) + (window == &repeated ? ", a repeated number" : "") + ", " +
                             std::to_string(threads) + " threads");
                TCombList plain, shared;
                // Count 300 covers all 300 draws.
                const TDrawWindow all = RecentDrawsWindow(*window, 0, 300);
                ExcludeDrawsFromCombs(list.data(), list.size(), *window, all, plain);
                // Both one and two threads must give the plain pass's result, entry for entry and
                // in order.
                TPassThreads pool(threads);
                std::size_t lastDone = 0;
                ExcludeDrawsFromCombs(
                    list.data(), list.size(), *window, all, shared,
                    [&](std::size_t done, std::size_t total) {
                        EXPECT_GT(done, lastDone);
                        EXPECT_EQ(total, list.size());
                        lastDone = done;
                    },
                    &pool);
                // Progress must get near the end, past 99% of the list size.
                EXPECT_GT(lastDone, list.size() * 99 / 100);
                ASSERT_EQ(shared.Count(), plain.Count());
                EXPECT_TRUE(std::equal(plain.begin(), plain.end(), shared.begin()));
                // an ordered list: the draws looked up (or, with a repeated number, judged)
                const bool ordered = std::is_sorted(list.begin(), list.end(), [](const TComb& a, const TComb& b) {
                    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
                }) && name != std::string("an entry unsorted");
                if (!ordered)
                    continue;
                TCombList lookedUp;
                // The trailing true selects the looked-up pass. It runs only on lists that pass
                // is_sorted, and it must still match the plain result and report Ordered().
                ExcludeDrawsFromCombs(list.data(), list.size(), *window, all, lookedUp, {}, &pool, true);
                ASSERT_EQ(lookedUp.Count(), plain.Count());
                EXPECT_TRUE(std::equal(plain.begin(), plain.end(), lookedUp.begin()));
                EXPECT_TRUE(lookedUp.Ordered());
            }
}

TEST(ExcludeDraws, FindReportsAtMostTwentySixDrawsNewestFirst) {
    TDrawsArray draws;
    for (int i = 1; i <= 40; ++i)
        draws.push_back(Draw(i % 2 ? Comb({6, 5, 4, 3, 2, 1}) : Comb({1, 2, 3, 4, 5, 7}), i));
    const std::vector<std::string> hits = FindCombInDraws(Comb({1, 2, 3, 4, 5, 6}), draws);
    ASSERT_EQ(hits.size(), 20u);
    // draws[38] is draw 39, the newest odd one, so it comes first; draws[0] is the oldest and
    // comes last.
    EXPECT_EQ(hits.front(), DrawText(draws[38]));
    EXPECT_EQ(hits.back(), DrawText(draws[0]));
    EXPECT_EQ(FindCombInDraws(Comb({7, 5, 4, 3, 2, 1}), draws).size(), 20u);
    // Forty more exact hits make 60 matches, over the cap, so only MAX_FIND_HITS texts come back,
    // led by the newest draw.
    for (int i = 41; i <= 80; ++i)
        draws.push_back(Draw(Comb({1, 2, 3, 4, 5, 6}), i));
    const std::vector<std::string> many = FindCombInDraws(Comb({1, 2, 3, 4, 5, 6}), draws);
    ASSERT_EQ(many.size(), MAX_FIND_HITS);
    EXPECT_EQ(many.front(), DrawText(draws[79]));
    // No draw holds a 9, so nothing matches.
    EXPECT_TRUE(FindCombInDraws(Comb({9, 9, 9, 9, 9, 9}), draws).empty());
}

} // namespace
} // namespace pelko
