// The four-lane filter passes keep what a plain loop over the same measure keeps, for any
// bytes below 128 in any order and every length of a block's tail, and hand a block with a
// byte of 128 or more back to the caller's loop.

#include "core/comb_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <vector>

namespace pelko {
namespace {

// 127 is in the set so the highest byte a lane pass accepts is also checked.
bool InTestSet(int n) {
    return n % 3 == 0 || n == 7 || n == 127;
}

// Plain-loop reference for TLaneSetCount.
int CountIn(const TComb& c) {
    return static_cast<int>(std::count_if(c.begin(), c.end(), [](std::uint8_t n) { return InTestSet(n); }));
}

// Plain-loop reference for TLaneSetSum: only bytes in the set add to the sum.
int SumIn(const TComb& c) {
    int sum = 0;
    for (const std::uint8_t n : c) sum += InTestSet(n) ? n : 0;
    return sum;
}

// The random entries are unsorted, so neighbours are compared by absolute difference.
int MaxNeighbourDiff(const TComb& c) {
    int most = 0;
    for (int i = 0; i + 1 < LOTTO_COUNT; ++i) most = std::max(most, std::abs(c[i] - c[i + 1]));
    return most;
}

int Spread(const TComb& c) {
    return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end());
}

// Bit i is set when the next number is one more; {1,2,3,9,10,20} sets bits 0, 1 and 3, giving 11.
int StepPattern(const TComb& c) {
    int pattern = 0;
    for (int i = 0; i + 1 < LOTTO_COUNT; ++i) pattern |= (c[i + 1] - c[i] == 1) << i;
    return pattern;
}

// Plain total of all bytes; with bytes below 128 it stays under 6 * 128.
int Sum(const TComb& c) {
    int sum = 0;
    for (const std::uint8_t n : c) sum += n;
    return sum;
}

// Group bits of byte values for the group measures: n % 7, and above 100 also 40 + n % 5 (a
// value may fall into two groups: the bits are gathered); none for multiples of 11. Single:
// n % 9 below 64, no group from 64 on (the bits are looked up).
struct TTestGroups {
    // Indexed by byte value; 0, every multiple of 11 and every value from 128 up have no group
    // bits.
    std::uint64_t Bits[256] = {};
    explicit TTestGroups(bool single) {
        // For n = 102 the gathered bits are 102 % 7 = 4 and 40 + 102 % 5 = 42; the single table
        // gives n = 10 only bit 1.
        for (int n = 1; n < 128; ++n)
            if (n % 11 != 0)
                Bits[n] = single ? (n < 64 ? std::uint64_t{1} << (n % 9) : 0)
                                 : (std::uint64_t{1} << (n % 7)) | (n > 100 ? std::uint64_t{1} << (40 + n % 5) : 0);
    }
    std::uint64_t Bit(std::uint8_t n) const { return Bits[n]; }
};
// GATHERED can give one value two groups; SINGLE gives each value at most one.
const TTestGroups GATHERED(false), SINGLE(true);

// OR-ing the bits merges repeats, so popcount counts distinct groups, not entries.
int GroupsUsed(const TTestGroups& groups, const TComb& c) {
    std::uint64_t used = 0;
    for (const std::uint8_t n : c) used |= groups.Bit(n);
    return std::popcount(used);
}

// SelectedWith[k]: the groups whose count k is selected.
constexpr std::uint64_t SELECTED_WITH[LOTTO_COUNT + 1] = {0x1, 0x6, 0x10000000000, 0x8, 0, 0x7F, 0x2};

// Counts how many numbers fall in each group, then gives 1 as soon as any group's count is
// selected for that group, otherwise 0; the value is an index into the selected table.
int GroupCountSelected(const TTestGroups& groups, const TComb& c) {
    int count[64] = {};
    for (const std::uint8_t n : c)
        for (int g = 0; g < 64; ++g) count[g] += (groups.Bit(n) >> g) & 1;
    for (int g = 0; g < 64; ++g)
        if ((SELECTED_WITH[count[g]] >> g) & 1) return 1;
    return 0;
}

// Bytes 0..127 in any order and with repeats: inputs far outside valid combinations that the lane
// passes must still measure like the plain loop.
std::vector<TComb> RandomCombs(std::size_t count, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 127);
    std::vector<TComb> combs(count);
    for (TComb& c : combs)
        for (std::uint8_t& n : c) n = static_cast<std::uint8_t>(byte(random));
    return combs;
}

template <class Measure>
void ExpectSameAsPlainLoopOnce(const Measure& measure, const std::function<int(const TComb&)>& valueOf) {
    // A fixed seed makes every run draw the same selection and entries.
    std::mt19937 random(6);
    std::vector<std::uint8_t> selected(Measure::VALUES);
    for (std::uint8_t& s : selected) s = static_cast<std::uint8_t>(random() % 2);
    // Counts 0 to 11 give every short tail length after whole lane blocks, and 1000 gives a long
    // run of full blocks.
    for (const std::size_t count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000}) {
        const std::vector<TComb> in = RandomCombs(count, random);
        for (const bool exclude : {false, true}) {
            std::vector<TComb> expected;
            for (const TComb& c : in)
                if ((selected[static_cast<std::size_t>(valueOf(c))] != 0) != exclude) expected.push_back(c);
            std::vector<TComb> out(count);
            std::size_t kept = 0;
            // True means the lane pass handled the whole input; kept is how many entries it wrote
            // to out.
            ASSERT_TRUE(KeepByMeasure(in.data(), count, out.data(), measure, selected.data(), exclude, kept));
            out.resize(kept);
            EXPECT_EQ(out, expected) << count << " combinations, exclude " << exclude;
        }
        std::vector<std::uint32_t> counts(Measure::VALUES), plain(Measure::VALUES);
        for (const TComb& c : in) ++plain[static_cast<std::size_t>(valueOf(c))];
        // CountByMeasure must build the same histogram of measure values as the plain loop.
        ASSERT_TRUE(CountByMeasure(in.data(), count, measure, counts.data()));
        EXPECT_EQ(counts, plain) << count << " combinations counted";
    }
    std::vector<TComb> high = RandomCombs(9, random);
    // Entry 8 is the first one past two four-entry blocks or one eight-entry block, so the byte of
    // 128 lies outside the first full blocks.
    high[8][5] = 128;
    std::vector<TComb> out(high.size());
    std::size_t kept = 0;
    EXPECT_FALSE(KeepByMeasure(high.data(), high.size(), out.data(), measure, selected.data(), false, kept));
}

template <class Measure>
void ExpectSameAsPlainLoop(const Measure& measure, const std::function<int(const TComb&)>& valueOf) {
    if (!CombLanesAvailable())
        GTEST_SKIP() << "no AVX2 on this processor";
    // the eight-lane pass where the processor has it, then the four-lane one
    for (const bool wide : {true, false}) {
        // Both widths run the same checks, so the eight-lane and the four-lane pass are each
        // compared with the plain loop.
        AllowCombWideLanes(wide);
        ExpectSameAsPlainLoopOnce(measure, valueOf);
    }
    // Wide lanes are allowed again so later tests start from that setting.
    AllowCombWideLanes(true);
}

TEST(CombLanes, EveryMeasureKeepsWhatThePlainLoopKeeps) {
    // One set built from InTestSet serves both set measures, so they match CountIn and SumIn.
    const TLaneNumberSet set = TLaneNumberSet::Of(InTestSet);
    ExpectSameAsPlainLoop(TLaneSum{}, Sum);
    ExpectSameAsPlainLoop(TLaneSetCount{set}, CountIn);
    ExpectSameAsPlainLoop(TLaneSetSum{set}, SumIn);
    ExpectSameAsPlainLoop(TLaneMaxNeighbourDiff{}, MaxNeighbourDiff);
    ExpectSameAsPlainLoop(TLaneSpread{}, Spread);
    ExpectSameAsPlainLoop(TLaneStepPattern{}, StepPattern);
    for (const TTestGroups* groups : {&GATHERED, &SINGLE}) {
        const TLaneGroupIndex index = TLaneGroupIndex::Of(groups->Bits);
        // An index is usable only when each value has at most one group bit, which holds for
        // SINGLE but not for GATHERED.
        ASSERT_EQ(index.Usable, groups == &SINGLE);
        ExpectSameAsPlainLoop(TLaneGroupsUsed{groups->Bits, index},
                              [groups](const TComb& c) { return GroupsUsed(*groups, c); });
        TLaneGroupCounts counts{groups->Bits};
        counts.Index = index;
        // The lane measure gets the same selected-count table as GroupCountSelected, so both judge
        // counts alike.
        std::copy(std::begin(SELECTED_WITH), std::end(SELECTED_WITH), counts.SelectedWith);
        ExpectSameAsPlainLoop(counts, [groups](const TComb& c) { return GroupCountSelected(*groups, c); });
    }
}

} // namespace
} // namespace pelko
