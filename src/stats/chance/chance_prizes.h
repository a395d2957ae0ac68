#pragma once
// What stakes cost and win, in money units, for the chance figures. This library does not
// know the stakes' profit rule; the caller fills the table from it, so that expected and
// observed money are computed by the same rule.

#include "stats/chance/null_model.h"

#include <array>

namespace pelko {

struct TChancePrizes {
    // Cost[k]: price of a stake of k numbers; Prize[k][m]: what it wins with m matches.
    std::array<double, CHANCE_MAX_STAKE + 1> Cost{};
    std::array<std::array<double, LOTTO_COUNT + 1>, CHANCE_MAX_STAKE + 1> Prize{};

    // The stake rule of the program: C(k, 6) single stakes at stakeCost each, and the
    // single-combination prize of the match count, won once whatever k is.
    static TChancePrizes SingleWin(double stakeCost,
                                   const std::array<double, LOTTO_COUNT + 1>& prize);

    double Profit(int k, int m) const { return Prize[k][m] - Cost[k]; }
    // Sum over m of P(m) * Prize[k][m] (6 <= k <= CHANCE_MAX_STAKE).
    double ExpectedPrize(int k) const;
};

} // namespace pelko
