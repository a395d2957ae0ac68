/*
 * Fills the cost and prize table for the single-stake rule and gives each stake size's exact
 * expected prize under the null.
 */
#include "stats/chance/chance_prizes.h"

namespace pelko {

TChancePrizes TChancePrizes::SingleWin(double stakeCost,
                                       const std::array<double, LOTTO_COUNT + 1>& prize) {
    TChancePrizes out;
    for (int k = CHANCE_MIN_STAKE; k <= CHANCE_MAX_STAKE; ++k) {
        // A stake of k = 7 covers C(7, 6) = 7 singles, so it costs 7 * stakeCost.
        out.Cost[k] = static_cast<double>(ExactBinomial(k, LOTTO_COUNT)) * stakeCost;
        out.Prize[k] = prize;
    }
    return out;
}

double TChancePrizes::ExpectedPrize(int k) const {
    const TMatchChances p = MatchChances(k);
    double out = 0;
    for (int m = 0; m <= LOTTO_COUNT; ++m)
        out += p[m] * Prize[k][m];
    return out;
}

} // namespace pelko
