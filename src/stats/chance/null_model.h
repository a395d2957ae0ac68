#pragma once
// Random play, exactly: the draw is a uniformly random 6-of-45 set, independent of the
// stake. A stake of k numbers (6 <= k <= NUMBER_SET_CAPACITY) then matches m of the six
// drawn numbers with the hypergeometric chance C(6, m) * C(39, k - m) / C(45, k), and of
// its C(k, 6) six-number sub-combinations, C(j, i) * C(k - j, 6 - i) match i numbers
// when the stake matches j.

#include "core/lottery.h"

#include <array>
#include <cstdint>

namespace pelko {

inline constexpr int CHANCE_MIN_STAKE = LOTTO_COUNT;
inline constexpr int CHANCE_MAX_STAKE = NUMBER_SET_CAPACITY;

using TMatchChances = std::array<double, LOTTO_COUNT + 1>;
using TMatchCounts = std::array<std::int64_t, LOTTO_COUNT + 1>;

// C(n, r) exactly, 0 outside 0 <= r <= n; n up to LOTTO_MAX.
std::int64_t ExactBinomial(int n, int r);

// P(the stake of k numbers matches m of the drawn six), m = 0..6.
TMatchChances MatchChances(int k);

// How many of the C(k, 6) sub-combinations of a k-number stake with j matches match
// i numbers, i = 0..6 (all zero when j is impossible for k).
TMatchCounts SubCombinationMatches(int k, int j);

// The expected number of sub-combinations of a k-number stake matching i numbers,
// i = 0..6: the sum over j of P(j) * SubCombinationMatches(k, j)[i]. Sums to C(k, 6).
TMatchChances SubCombinationChances(int k);

} // namespace pelko
