// The four-lane filter passes keep what a plain loop over the same measure keeps, for any
// bytes below 128 in any order and every length of a block's tail, and hand a block with a
// byte of 128 or more back to the caller's loop.

#include "core/comb_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace pelko {
namespace {

bool InTestSet(int n) {
    return n % 3 == 0 || n == 7 || n == 127;
}

int CountIn(const TComb& c) {
    return static_cast<int>(std::count_if(c.begin(), c.end(), [](std::uint8_t n) { return InTestSet(n); }));
}

int SumIn(const TComb& c) {
    int sum = 0;
    for (const std::uint8_t n : c) sum += InTestSet(n) ? n : 0;
    return sum;
}

int MaxNeighbourDiff(const TComb& c) {
    int most = 0;
    for (int i = 0; i + 1 < LOTTO_COUNT; ++i) most = std::max(most, std::abs(c[i] - c[i + 1]));
    return most;
}

int Spread(const TComb& c) {
    return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end());
}

int Sum(const TComb& c) {
    int sum = 0;
    for (const std::uint8_t n : c) sum += n;
    return sum;
}

std::vector<TComb> RandomCombs(std::size_t count, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 127);
    std::vector<TComb> combs(count);
    for (TComb& c : combs)
        for (std::uint8_t& n : c) n = static_cast<std::uint8_t>(byte(random));
    return combs;
}

template <class Measure>
void ExpectSameAsPlainLoop(const Measure& measure, const std::function<int(const TComb&)>& valueOf) {
    if (!CombLanesAvailable())
        GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937 random(6);
    std::vector<std::uint8_t> selected(Measure::VALUES);
    for (std::uint8_t& s : selected) s = static_cast<std::uint8_t>(random() % 2);
    for (const std::size_t count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000}) {
        const std::vector<TComb> in = RandomCombs(count, random);
        for (const bool exclude : {false, true}) {
            std::vector<TComb> expected;
            for (const TComb& c : in)
                if ((selected[static_cast<std::size_t>(valueOf(c))] != 0) != exclude) expected.push_back(c);
            std::vector<TComb> out(count);
            std::size_t kept = 0;
            ASSERT_TRUE(KeepByMeasure(in.data(), count, out.data(), measure, selected.data(), exclude, kept));
            out.resize(kept);
            EXPECT_EQ(out, expected) << count << " combinations, exclude " << exclude;
        }
    }
    std::vector<TComb> high = RandomCombs(9, random);
    high[8][5] = 128;
    std::vector<TComb> out(high.size());
    std::size_t kept = 0;
    EXPECT_FALSE(KeepByMeasure(high.data(), high.size(), out.data(), measure, selected.data(), false, kept));
}

TEST(CombLanes, EveryMeasureKeepsWhatThePlainLoopKeeps) {
    const TLaneNumberSet set = TLaneNumberSet::Of(InTestSet);
    ExpectSameAsPlainLoop(TLaneSum{}, Sum);
    ExpectSameAsPlainLoop(TLaneSetCount{set}, CountIn);
    ExpectSameAsPlainLoop(TLaneSetSum{set}, SumIn);
    ExpectSameAsPlainLoop(TLaneMaxNeighbourDiff{}, MaxNeighbourDiff);
    ExpectSameAsPlainLoop(TLaneSpread{}, Spread);
}

} // namespace
} // namespace pelko
