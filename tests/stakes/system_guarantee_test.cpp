/*
 * Tests check the guarantee of a system of six-number lines against hand counts and a brute-force
 * definition. For each subset size m from 2 to 6, K is the fewest matches every m-subset is sure
 * to get with its best line, ReachNext counts the m-subsets whose best line meets them in more
 * than K, and Subsets counts them all. The tests also cover reading lines from text and finding
 * claimed "K при m" guarantees in a description, then checking them against the computed levels.
 * They also cover the cache file that GuaranteeOfFile writes beside a system and reads back while
 * the system's size and write time are unchanged.
 */
#include "core/atomic_file.h"
#include "stakes/system_guarantee.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

namespace pelko {
namespace {

// Narrows six ints to the byte positions of one line, so tables can be written as plain numbers.
TSystemLine L(int a, int b, int c, int d, int e, int f) {
    return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
            static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(f)};
}

// Every line of six out of seven.
std::vector<TSystemLine> FullWheelOf7() {
    std::vector<TSystemLine> lines;
    // Skipping each position once gives seven lines, and every m-subset of 1..7 fits inside the
    // line that skips a number outside it, so each level has K = m and ReachNext 0.
    for (int skip = 1; skip <= 7; ++skip) {
        TSystemLine line{};
        int j = 0;
        for (int p = 1; p <= 7; ++p)
            if (p != skip) line[static_cast<std::size_t>(j++)] = static_cast<std::uint8_t>(p);
        lines.push_back(line);
    }
    return lines;
}

// Covers every triple of 8: the complements are the pairs {1,2}, {3,4}, {5,6}, {7,8}.
std::vector<TSystemLine> TriplesOf8() {
    return {L(3, 4, 5, 6, 7, 8), L(1, 2, 5, 6, 7, 8), L(1, 2, 3, 4, 7, 8), L(1, 2, 3, 4, 5, 6)};
}

// One expected level: subset size m, its guarantee k, how many m-subsets reach more than k, and
// how many m-subsets exist.
struct TLevelRow {
    int m, k;
    std::uint64_t reachNext, subsets;
};

void ExpectLevels(const TSystemGuarantee& g, const std::vector<TLevelRow>& rows) {
    // The row count must equal the level count, so a level the table leaves out also fails.
    ASSERT_EQ(g.Levels.size(), rows.size());
    for (const TLevelRow& row : rows) {
        const TGuaranteeLevel* level = g.Level(row.m);
        ASSERT_NE(level, nullptr) << "m = " << row.m;
        EXPECT_EQ(level->K, row.k) << "m = " << row.m;
        EXPECT_EQ(level->ReachNext, row.reachNext) << "m = " << row.m;
        EXPECT_EQ(level->Subsets, row.subsets) << "m = " << row.m;
    }
}

TEST(SystemGuarantee, TheFullWheelOfSevenGuaranteesEverything) {
    const auto g = ComputeGuarantee(7, FullWheelOf7());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Numbers, 7);
    EXPECT_EQ(g->Combinations, 7);
    // The subset counts are C(7, m): 21, 35, 35, 21 and 7.
    ExpectLevels(*g, {{2, 2, 0, 21}, {3, 3, 0, 35}, {4, 4, 0, 35}, {5, 5, 0, 21}, {6, 6, 0, 7}});
    EXPECT_EQ(g->Text(), "6 при 6, 5 при 5, 4 при 4, 3 при 3, 2 при 2");
}

TEST(SystemGuarantee, TwoLinesOverEightAsCountedByHand) {
    // {1..6} and {3..8}: only 1/2 with 7/8 are apart, see the counts in each level.
    const auto g = ComputeGuarantee(8, {L(1, 2, 3, 4, 5, 6), L(3, 4, 5, 6, 7, 8)});
    ASSERT_TRUE(g);
    // For m = 2 only the four pairs of 1 or 2 with 7 or 8 meet each line once, so K = 1 and 28 - 4
    // = 24 pairs reach 2. For m = 6 a six meets either line in only 4 when both numbers it leaves
    // out lie in 3..6, which is C(4, 2) = 6 of 28 sixes, leaving 22.
    ExpectLevels(*g,
                 {{2, 1, 24, 28}, {3, 2, 36, 56}, {4, 2, 69, 70}, {5, 3, 52, 56}, {6, 4, 22, 28}});
    // The m = 2 level with K = 1 does not appear in the text; the other levels run from m = 6
    // down.
    EXPECT_EQ(g->Text(), "4 при 6, 3 при 5, 2 при 4, 2 при 3");
}

TEST(SystemGuarantee, ALineRemovedFromACoveringLosesItsGuarantee) {
    std::vector<TSystemLine> lines = TriplesOf8();
    const auto whole = ComputeGuarantee(8, lines);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Level(3)->K, 3);
    EXPECT_EQ(whole->Level(3)->ReachNext, 0u);
    // Removes the line whose complement is {7, 8}, so every remaining line leaves out one of
    // {1,2}, {3,4}, {5,6}.
    lines.pop_back();
    const auto broken = ComputeGuarantee(8, lines);
    ASSERT_TRUE(broken);
    // The 2 x 2 x 2 triples that take one of each remaining pair are met in two only.
    EXPECT_EQ(broken->Level(3)->K, 2);
    EXPECT_EQ(broken->Level(3)->ReachNext, 56u - 8u);
}

// Both ways of counting against the plain definition on random systems (a few lines, and
// many lines per position), including an unused position and a repeated line.
struct TRandomCase {
    // numbers is N, the count of positions; lines is how many random lines are drawn before the
    // duplicate is added.
    int numbers, lines;
    unsigned seed;
};
class GuaranteeAgainstDefinition : public ::testing::TestWithParam<TRandomCase> {};

TEST_P(GuaranteeAgainstDefinition, EveryLevelMatches) {
    const TRandomCase c = GetParam();
    std::mt19937 random(c.seed);
    std::vector<TSystemLine> lines;
    std::vector<std::uint64_t> masks;
    for (int i = 0; i < c.lines; ++i) {
        std::vector<int> p(static_cast<std::size_t>(c.numbers - 1));
        for (int j = 0; j < c.numbers - 1; ++j)
            p[static_cast<std::size_t>(j)] = j + 1; // position N stays unused
        // Shuffling 1..N-1 and keeping the first six gives a line of distinct positions; mask bit
        // p-1 stands for position p.
        std::shuffle(p.begin(), p.end(), random);
        TSystemLine line{};
        std::uint64_t mask = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            line[j] = static_cast<std::uint8_t>(p[j]);
            mask |= std::uint64_t(1) << (p[j] - 1);
        }
        lines.push_back(line);
        masks.push_back(mask);
        // The first line is added twice, so a repeated line is checked against the definition,
        // where it cannot change any maximum.
        if (i == 0) {
            lines.push_back(line);
            masks.push_back(mask);
        }
    }
    const auto g = ComputeGuarantee(c.numbers, lines);
    ASSERT_TRUE(g);
    for (int m = 2; m <= 6; ++m) {
        std::uint64_t hist[7] = {};
        // Walks all 2^N masks and keeps those with m positions, so the cost grows as 2^N times the
        // line count; N = 18 is 262,144 masks.
        for (std::uint64_t s = 0; s < (std::uint64_t(1) << c.numbers); ++s) {
            if (std::popcount(s) != m) continue;
            // best is the most matches any line has with subset s; hist[best] counts subsets by
            // that best, which cannot exceed m <= 6.
            int best = 0;
            for (const std::uint64_t line : masks)
                best = std::max(best, std::popcount(s & line));
            ++hist[best];
        }
        // K is the lowest best any subset has, and every subset above it counts toward ReachNext;
        // hist sums to C(N, m) > 0, so the loop stops by m.
        int k = 0;
        while (hist[k] == 0)
            ++k;
        std::uint64_t above = 0;
        for (int j = k + 1; j <= m; ++j)
            above += hist[j];
        EXPECT_EQ(g->Level(m)->K, k) << "m = " << m;
        EXPECT_EQ(g->Level(m)->ReachNext, above) << "m = " << m;
    }
}

// The cases run from a few lines to many per position; N reaches 18, the largest brute-force walk
// above.
INSTANTIATE_TEST_SUITE_P(Systems, GuaranteeAgainstDefinition,
                         ::testing::Values(TRandomCase{9, 5, 1}, TRandomCase{12, 14, 2},
                                           TRandomCase{16, 40, 3}, TRandomCase{18, 3, 4},
                                           TRandomCase{12, 300, 5}, TRandomCase{15, 900, 6}));

TEST(SystemGuarantee, AStopEndsTheCount) {
    // Three thousand random sixes over 1..30 make a large input; TriplesOf8 is a small one over
    // the same 30 numbers.
    std::vector<TSystemLine> many;
    std::mt19937 random(9);
    std::vector<std::uint8_t> p(30);
    for (int i = 0; i < 30; ++i)
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    for (int i = 0; i < 3000; ++i) {
        std::shuffle(p.begin(), p.end(), random);
        many.push_back(L(p[0], p[1], p[2], p[3], p[4], p[5]));
    }
    for (const auto& lines : {TriplesOf8(), many}) {
        int polls = 0;
        // The stop returns true on its fourth poll, and for either input the count must give no
        // result and poll no further.
        EXPECT_FALSE(ComputeGuarantee(30, lines, [&] { return ++polls > 3; }));
        EXPECT_EQ(polls, 4);
    }
}

TEST(SystemGuarantee, ParsesTheLinesOfASystemFile) {
    // Lines may use CRLF, blank lines, leading spaces, zero-padded numbers and the separators * +
    // , - . between numbers; the blank line is skipped, so three lines remain.
    const auto lines = ParseSystemLines("01 02 03 04 05 06\r\n\r\n  7*8+9,10-11.12 \n45 1 2 3 4 5");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], L(7, 8, 9, 10, 11, 12));
    // SystemNumbers is the highest number used, here 45 from the unordered last line, and 0 with
    // no lines.
    EXPECT_EQ(SystemNumbers(lines), 45);
    EXPECT_EQ(SystemNumbers({}), 0);
}

class ParseRefusal : public ::testing::TestWithParam<const char*> {};
TEST_P(ParseRefusal, NamesTheLine) {
    // Each refused text follows a good first line, and the message must quote the bad line itself.
    try {
        ParseSystemLines(std::string("01 02 03 04 05 06\r\n") + GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("Некорректная комбинация: \"") + GetParam() + "\"!");
    }
}
INSTANTIATE_TEST_SUITE_P(Systems, ParseRefusal,
                         ::testing::Values("1 2 3 4 5", "1 2 3 4 5 6 7", "1 2 3 4 5 x",
                                           "0 1 2 3 4 5", "1 2 3 4 5 46", "1 2 3 4 5 5",
                                           "1 2 3 4 5 6a"));

// Input text and the (K, m) pairs expected from it, in text order.
struct TClaimRow {
    const char* text;
    std::vector<std::pair<int, int>> claims;
};
class Claims : public ::testing::TestWithParam<TClaimRow> {};
TEST_P(Claims, AreFound) {
    EXPECT_EQ(ClaimedGuarantees(GetParam().text), GetParam().claims) << GetParam().text;
}
// The word "при" is matched in any case, "If" and "of" are also accepted, and spacing is optional.
// Pairs with K of 0, K above m, or m above 6 are not returned, nor are pairs missing a number.
INSTANTIATE_TEST_SUITE_P(
    Systems, Claims,
    ::testing::Values(TClaimRow{"Система 3 при 3 на 12 чисел", {{3, 3}}},
                      TClaimRow{"4при5, а также 3 If 4 и 2 of\t6", {{4, 5}, {3, 4}, {2, 6}}},
                      TClaimRow{"3 ПРИ 3; 5 При 6", {{3, 3}, {5, 6}}},
                      TClaimRow{"13 при 3, 3 при 36, 5 при 3, 0 при 3, 7 при 7", {}},
                      TClaimRow{"3 при x, при 3, 3 offer 3", {}}));

TEST(SystemGuarantee, UnconfirmedClaimIsTheFirstTheLevelsDoNotReach) {
    // Same system as the hand count above: K is 1, 2, 2, 3, 4 for m = 2..6.
    const auto g = ComputeGuarantee(8, {L(1, 2, 3, 4, 5, 6), L(3, 4, 5, 6, 7, 8)});
    ASSERT_TRUE(g);
    EXPECT_FALSE(UnconfirmedClaim("Гарантия 2 при 3 и 4 при 6", *g));
    // Text without a claim gives no result.
    EXPECT_FALSE(UnconfirmedClaim("без заявленной гарантии", *g));
    // 3 при 5 holds since K at m = 5 is 3. 3 при 3 is the first claim above its level's K = 2, so
    // it is returned even though 2 при 2 after it also fails.
    EXPECT_EQ(UnconfirmedClaim("3 при 5, 3 при 3, 2 при 2", *g), std::make_pair(3, 3));
    // 1 при 2 holds at K = 1; 5 при 6 exceeds K = 4.
    EXPECT_EQ(UnconfirmedClaim("1 при 2, 5 при 6", *g), std::make_pair(5, 6));
}

class GuaranteeCache : public ::testing::Test {
  protected:
    test::TTempDir dir;
    std::filesystem::path file = dir.file("6-08-0_0001.dat");
    // The cache sits beside the system under its name plus ".guarantee".
    std::filesystem::path cache = dir.file("6-08-0_0001.dat.guarantee");
    void SetUp() override {
        WriteFileAtomically(file, "01 02 03 04 05 06\r\n03 04 05 06 07 08\r\n");
    }
};

TEST_F(GuaranteeCache, IsWrittenAndThenUsed) {
    const auto first = GuaranteeOfFile(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Text(), "4 при 6, 3 при 5, 2 при 4, 2 при 3");
    ASSERT_TRUE(std::filesystem::exists(cache));
    // A forged level shows the cache is read instead of recomputed.
    std::string text = ReadWholeFile(cache);
    // Levels appear in the cache as "m K ReachNext Subsets" lines; the eleven characters of the m
    // = 6 line are replaced by a K no computation gives.
    const auto at = text.find("\n6 4 22 28\n");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 11, "\n6 5 1 28\n");
    WriteFileAtomically(cache, text);
    const auto cached = GuaranteeOfFile(file);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Level(6)->K, 5);
    // Numbers and Combinations still read correctly alongside the forged level.
    EXPECT_EQ(cached->Numbers, 8);
    EXPECT_EQ(cached->Combinations, 2);
}

TEST_F(GuaranteeCache, IsIgnoredWhenTheFileChangesOrTheCacheIsDamaged) {
    // Computes once so the cache exists, then forges its m = 6 level to K = 5, so any later read
    // that returns K = 4 was recomputed.
    const auto forge = [&] {
        ASSERT_TRUE(GuaranteeOfFile(file));
        std::string text = ReadWholeFile(cache);
        const auto at = text.find("\n6 4 22 28\n");
        ASSERT_NE(at, std::string::npos) << text;
        WriteFileAtomically(cache, text.replace(at, 11, "\n6 5 1 28\n"));
    };
    const std::string two = "01 02 03 04 05 06\r\n03 04 05 06 07 08\r\n";
    // Other content of another size.
    forge();
    // Four lines of another length: the forged two-line cache must be ignored and the covering's K
    // = 3 at m = 3 found.
    WriteFileAtomically(file, "03 04 05 06 07 08\r\n01 02 05 06 07 08\r\n01 02 03 04 07 08\r\n"
                              "01 02 03 04 05 06\r\n");
    const auto other = GuaranteeOfFile(file);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Combinations, 4);
    EXPECT_EQ(other->Level(3)->K, 3);
    // The same size, another time.
    WriteFileAtomically(file, two);
    forge();
    // Same bytes and size, but a write time five seconds later makes the stored cache stale.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    EXPECT_FALSE(LoadCachedGuarantee(file));
    // GuaranteeOfFile recomputes and rewrites the cache, which the next lines take as the good
    // copy.
    EXPECT_EQ(GuaranteeOfFile(file)->Level(6)->K, 4);
    // Damaged caches.
    const std::string good = ReadWholeFile(cache);
    ASSERT_TRUE(LoadCachedGuarantee(file));
    const std::string head = good.substr(0, good.find('\n') + 1);
    // Empty, cut in half, with an extra trailing line, with a replaced body after the first line,
    // and with garbage after it: each must be refused and the guarantee recomputed.
    for (const std::string& bad : {std::string(), good.substr(0, good.size() / 2), good + "7\n",
                                   head + "8 2\n2 1 24 27\n", head + "x"}) {
        WriteFileAtomically(cache, bad);
        EXPECT_FALSE(LoadCachedGuarantee(file)) << bad;
        EXPECT_EQ(GuaranteeOfFile(file)->Level(6)->K, 4);
    }
}

TEST_F(GuaranteeCache, AnUnreadableSystemHasNoGuarantee) {
    // A five-number line makes the system unreadable, and a missing file likewise gives no
    // guarantee.
    WriteFileAtomically(file, "01 02 03 04 05\r\n");
    EXPECT_FALSE(GuaranteeOfFile(file));
    EXPECT_FALSE(GuaranteeOfFile(dir.file("6-09-0_0002.dat")));
}

} // namespace
} // namespace pelko
