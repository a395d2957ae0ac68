/*
 * Exact combinatorics of the null model: binomial coefficients in 64-bit integers, the chance of
 * each match count for a k-number stake against a random 6-of-45 draw, and the match counts of the
 * 6-number sub-combinations inside a stake.
 */
#include "stats/chance/null_model.h"

#include <stdexcept>

namespace pelko {

namespace {

void CheckStakeSize(int k) {
    if (k < CHANCE_MIN_STAKE || k > CHANCE_MAX_STAKE)
        throw std::out_of_range("stake size outside 6..16");
}

} // namespace

std::int64_t ExactBinomial(int n, int r) {
    if (n < 0 || r < 0 || r > n) return 0;
    // C(n, r) = C(n, n - r); the shorter loop keeps the partial products smaller.
    if (r > n - r) r = n - r;
    // Each partial product is C(n - r + i, i) * ..., an integer; C(45, 22) < 2^63.
    std::int64_t out = 1;
    for (int i = 1; i <= r; ++i)
        out = out * (n - r + i) / i;
    return out;
}

TMatchChances MatchChances(int k) {
    CheckStakeSize(k);
    const double all = static_cast<double>(ExactBinomial(LOTTO_MAX, k));
    TMatchChances p{};
    for (int m = 0; m <= LOTTO_COUNT; ++m)
        p[m] = static_cast<double>(ExactBinomial(LOTTO_COUNT, m) *
                                   ExactBinomial(LOTTO_MAX - LOTTO_COUNT, k - m)) /
               all;
    return p;
}

TMatchCounts SubCombinationMatches(int k, int j) {
    CheckStakeSize(k);
    TMatchCounts out{};
    if (j < 0 || j > LOTTO_COUNT || k - j > LOTTO_MAX - LOTTO_COUNT) return out;
    for (int i = 0; i <= LOTTO_COUNT; ++i)
        out[i] = ExactBinomial(j, i) * ExactBinomial(k - j, LOTTO_COUNT - i);
    return out;
}

TMatchChances SubCombinationChances(int k) {
    const TMatchChances p = MatchChances(k);
    TMatchChances out{};
    for (int j = 0; j <= LOTTO_COUNT; ++j) {
        const TMatchCounts sub = SubCombinationMatches(k, j);
        for (int i = 0; i <= LOTTO_COUNT; ++i)
            out[i] += p[j] * static_cast<double>(sub[i]);
    }
    return out;
}

} // namespace pelko
