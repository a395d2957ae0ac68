/*
 * Builds one parameter set's table of stake costs and prizes, and derives a stake's profit from
 * it. Every product and sum stops at the ends of the TMoney range rather than wrapping. The
 * constructor computes all costs and picks the prizes once, so Cost and Profit only look values
 * up. StakeProfit builds a table for a single call, and AddMoney is the same stopping sum used for
 * totals.
 */
#include "stakes/stake_profit.h"

#include "core/arithmetic.h"

#include <algorithm>
#include <limits>

namespace pelko {

namespace {

// Saturating product: an absurd cost must not wrap round into a profit.
TMoney MulMoney(std::int64_t count, TMoney cost) {
    TMoney out;
    // __builtin_mul_overflow reports the overflow; the sign of the limit follows the operands, so
    // a negative count times a positive cost stops at the minimum.
    if (__builtin_mul_overflow(count, cost, &out))
        return (count < 0) != (cost < 0) ? std::numeric_limits<TMoney>::min()
                                         : std::numeric_limits<TMoney>::max();
    return out;
}

} // namespace

TProfitTable::TProfitTable(const TConfigData& config) {
    // n runs up to NUMBER_SET_CAPACITY inclusive, matching the size of cost_, so every value Cost
    // clamps to has been filled.
    for (int n = 0; n <= NUMBER_SET_CAPACITY; ++n)
        cost_[n] = MulMoney(Binomial(n, LOTTO_COUNT), config.Cost);
    // The first row for a match count wins; later rows with the same count are ignored.
    std::array<bool, LOTTO_COUNT + 1> seen{};
    for (const TProfitItem& item : config.Profits)
        if (item.Matches <= LOTTO_COUNT && !seen[item.Matches]) {
            seen[item.Matches] = true;
            prize_[item.Matches] = item.Prize;
        }
}

TMoney TProfitTable::Cost(int n) const {
    return cost_[std::clamp(n, 0, NUMBER_SET_CAPACITY)];
}

TMoney TProfitTable::Profit(int n, int m) const {
    const TMoney cost = Cost(n);
    // The minimum cost cannot be negated, so it turns into a loss at the maximum instead.
    const TMoney loss =
        cost == std::numeric_limits<TMoney>::min() ? std::numeric_limits<TMoney>::max() : -cost;
    // An unchecked stake (-1) and any count outside 0..LOTTO_COUNT gets no prize, only the loss.
    if (m < 0 || m > LOTTO_COUNT) return loss;
    TMoney out;
    // A positive prize can only overflow upward, so the sign of the prize picks the limit.
    if (__builtin_add_overflow(loss, prize_[m], &out))
        return prize_[m] > 0 ? std::numeric_limits<TMoney>::max()
                             : std::numeric_limits<TMoney>::min();
    return out;
}

TMoney StakeProfit(const TConfigData& config, int n, int m) {
    return TProfitTable(config).Profit(n, m);
}

TMoney AddMoney(TMoney a, TMoney b) {
    TMoney out;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<TMoney>::max() : std::numeric_limits<TMoney>::min();
    return out;
}

} // namespace pelko
