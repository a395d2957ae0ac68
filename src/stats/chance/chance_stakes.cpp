/*
 * Validates the back-test input and lays its stakes out for fast scoring. The constructor checks
 * every draw and stake, numbers groups by first appearance and indexes the variants of lines that
 * tried more than one, then sorts each draw's stakes by group and variant and cuts them into
 * segments over flat mask and row arrays. Score then sums each segment's prizes for one draw and
 * one drawn mask through the flat prize table, using a scorer chosen once at construction: the
 * popcnt instruction where the processor has it, a portable bit count otherwise.
 */
#include "stats/chance/chance_stakes.h"

#include "core/format.h"
#include "core/translation.h"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace pelko {

namespace {

#if defined(__GNUC__)
#define PELKO_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define PELKO_ALWAYS_INLINE inline
#endif

// (1 << 45) - 1 sets bits 0..44 and the shift moves them to 1..45, so masking with its complement
// catches bit 0 and bits 46..63.
constexpr std::uint64_t NUMBERS_MASK = ((std::uint64_t{1} << LOTTO_MAX) - 1) << 1;

// Bit counting without the popcnt instruction (the baseline x86-64 target lacks it and
// the compiler would call a library routine per stake).
struct TPortablePopcount {
    // Counts bits in parallel: in pairs, then nibbles, then bytes; the multiply adds the eight
    // byte counts into the top byte.
    int operator()(std::uint64_t x) const {
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((x * 0x0101010101010101ull) >> 56);
    }
};

#if defined(__GNUC__) && defined(__x86_64__)
struct THardwarePopcount {
    int operator()(std::uint64_t x) const { return __builtin_popcountll(x); }
};
#endif

} // namespace

TChanceStakeSet::TChanceStakeSet(const std::vector<TChanceDraw>& draws,
                                 const TChancePrizes& prizes) {
    // Sizes below CHANCE_MIN_STAKE keep all-zero rows; every row is ROW wide so a stake's prize is
    // one add away from its row start.
    prizeTable_.assign((CHANCE_MAX_STAKE + 1) * ROW, 0.0);
    for (int k = CHANCE_MIN_STAKE; k <= CHANCE_MAX_STAKE; ++k)
        for (int m = 0; m <= LOTTO_COUNT; ++m)
            prizeTable_[k * ROW + m] = prizes.Prize[k][m];

    // Groups by first appearance; lines that tried more than one variant.
    std::unordered_map<std::string, std::uint32_t> groupIndex;
    // Ordered containers, so variants come out ascending by line, then variant, and a variant seen
    // in many draws is kept once.
    std::map<int, std::set<int>> lineVariants;
    for (const TChanceDraw& draw : draws) {
        if (std::popcount(draw.Drawn) != LOTTO_COUNT || (draw.Drawn & ~NUMBERS_MASK))
            throw std::invalid_argument(
                Format(Tr("Chance", "Некорректный тираж %d").c_str(), draw.Number));
        for (const TChanceStake& stake : draw.Stakes) {
            if (stake.Size < CHANCE_MIN_STAKE || stake.Size > CHANCE_MAX_STAKE ||
                std::popcount(stake.Mask) != stake.Size || (stake.Mask & ~NUMBERS_MASK))
                throw std::invalid_argument(
                    Format(Tr("Chance", "Некорректная ставка на тираж %d").c_str(), draw.Number));
            // Inserts only on a group's first appearance, with the index it will take in groups_.
            if (groupIndex.emplace(stake.Group, static_cast<std::uint32_t>(groups_.size())).second)
                groups_.push_back(stake.Group);
            lineVariants[stake.Line].insert(stake.Variant);
        }
    }
    std::map<std::pair<int, int>, std::int32_t> variantIndex;
    // Lines with a single distinct variant get no index; their stakes get -1 below and are not
    // tested as variants.
    for (const auto& [line, variants] : lineVariants)
        if (variants.size() > 1)
            for (int variant : variants) {
                variantIndex.emplace(std::pair{line, variant},
                                     static_cast<std::int32_t>(variants_.size()));
                variants_.emplace_back(line, variant);
            }

    // Each draw's stakes ordered by group and variant (stable), then cut into segments.
    struct TKeyed {
        std::uint32_t Group;
        std::int32_t Variant;
        const TChanceStake* Stake;
    };
    std::vector<TKeyed> keyed;
    for (const TChanceDraw& draw : draws) {
        keyed.clear();
        for (const TChanceStake& stake : draw.Stakes) {
            const auto v = variantIndex.find({stake.Line, stake.Variant});
            keyed.push_back(
                {groupIndex.at(stake.Group), v == variantIndex.end() ? -1 : v->second, &stake});
        }
        // Stable, so stakes with the same key keep their input order; sorting brings each (group,
        // variant) key together, making exactly one segment per key and draw.
        std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
            return a.Group != b.Group ? a.Group < b.Group : a.Variant < b.Variant;
        });
        for (const TKeyed& k : keyed) {
            const auto index = static_cast<std::uint32_t>(masks_.size());
            // A new segment starts when this draw has none yet (the segment count still equals the
            // draw's start) or when the key changes from the previous stake.
            if (segments_.size() == drawSegments_.back() || segments_.back().Group != k.Group ||
                segments_.back().Variant != k.Variant)
                segments_.push_back({index, index, k.Group, k.Variant});
            masks_.push_back(k.Stake->Mask);
            // The largest row start is 16 * 8 = 128, which fits in a byte.
            rows_.push_back(static_cast<std::uint8_t>(k.Stake->Size * ROW));
            segments_.back().End = index + 1;
        }
        // drawSegments_ begins with 0 and gains one end per draw, so draw d owns segments
        // [drawSegments_[d], drawSegments_[d + 1]); a draw without stakes gets an empty range.
        drawSegments_.push_back(segments_.size());
    }

    scorer_ = &TChanceStakeSet::ScorePortable;
#if defined(__GNUC__) && defined(__x86_64__)
    // Chosen at run time, so one build runs on processors with or without the instruction.
    if (__builtin_cpu_supports("popcnt")) scorer_ = &TChanceStakeSet::ScorePopcnt;
#endif
}

// Inlined into each scorer, so that the popcnt one counts bits with the instruction.
template <class Popcount>
PELKO_ALWAYS_INLINE void TChanceStakeSet::ScoreWith(const TChanceStakeSet& set, std::size_t d,
                                                    std::uint64_t drawn, double* sums) {
    const Popcount popcount;
    const std::uint64_t* masks = set.masks_.data();
    const std::uint8_t* rows = set.rows_.data();
    const double* prize = set.prizeTable_.data();
    for (std::size_t s = set.drawSegments_[d]; s < set.drawSegments_[d + 1]; ++s) {
        const TSegment& seg = set.segments_[s];
        double sum = 0;
        for (std::uint32_t i = seg.Begin; i < seg.End; ++i)
            sum += prize[rows[i] + popcount(masks[i] & drawn)];
        sums[s] = sum;
    }
}

void TChanceStakeSet::ScorePortable(const TChanceStakeSet& set, std::size_t d, std::uint64_t drawn,
                                    double* sums) {
    ScoreWith<TPortablePopcount>(set, d, drawn, sums);
}

#if defined(__GNUC__) && defined(__x86_64__)
// The target attribute lets only this function use the instruction; with ScoreWith inlined into
// it, the bit count in the loop becomes one instruction.
__attribute__((target("popcnt"))) void TChanceStakeSet::ScorePopcnt(const TChanceStakeSet& set,
                                                                    std::size_t d,
                                                                    std::uint64_t drawn,
                                                                    double* sums) {
    ScoreWith<THardwarePopcount>(set, d, drawn, sums);
}
#endif

} // namespace pelko
