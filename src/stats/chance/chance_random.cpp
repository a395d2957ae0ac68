/*
 * Produces the Monte Carlo's random 6-of-45 sets. Splitmix64 expands the seed into four state
 * words, Next steps that state, Below bounds its output without bias, and DrawMask redraws
 * repeated numbers until six distinct bits are set. The state is all that is shared, so the order
 * of calls fixes every draw of a seed.
 */
#include "stats/chance/chance_random.h"

#include "core/lottery.h"

namespace pelko {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

TChanceRandom::TChanceRandom(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : s_)
        word = SplitMix64(seed);
}

std::uint64_t TChanceRandom::Next() {
    const std::uint64_t out = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return out;
}

std::uint32_t TChanceRandom::Below(std::uint32_t bound) {
    // The high 32 bits are xoshiro's best; the rejection removes the bias of the multiply.
    std::uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // threshold is 2^32 mod bound; only products whose low half falls below it are redrawn,
        // and the cheap low < bound test skips that modulo nearly always.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = (Next() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

std::uint64_t TChanceRandom::DrawMask() {
    std::uint64_t mask = 0;
    for (int drawn = 0; drawn < LOTTO_COUNT;) {
        // Below gives 0..44; adding one makes bit n stand for number n and keeps bit 0 clear.
        const std::uint64_t bit = std::uint64_t{1} << (1 + Below(LOTTO_MAX));
        if (!(mask & bit)) {
            mask |= bit;
            ++drawn;
        }
    }
    return mask;
}

} // namespace pelko
