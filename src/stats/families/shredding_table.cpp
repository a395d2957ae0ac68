#include "stats/families/shredding_table.h"

#include "core/comb_lanes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pelko {

namespace {

constexpr int LANES = TShreddingProgram::LANES;

// The largest sum of k different numbers 1..45.
int LargestSum(unsigned numbers) {
    const int k = std::popcount(numbers);
    return k * (2 * LOTTO_MAX + 1 - k) / 2;
}

int SumOf(const TComb& Comb, unsigned numbers) {
    int sum = 0;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        if (numbers >> i & 1) sum += Comb.N[i];
    return sum;
}

// Bytes 0xFF under the numbers of a sum, in a lane of eight bytes.
std::uint64_t BytesOf(unsigned numbers) {
    std::uint64_t bytes = 0;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        if (numbers >> i & 1) bytes |= std::uint64_t{0xFF} << 8 * i;
    return bytes;
}

} // namespace

bool TShreddingTable::Make(const TShreddingProgram& program, const double p[6], const double t[6],
                           const TShreddingProgram::TDigitSelection& selection) {
    const std::vector<unsigned> sums = program.NumberSums();
    if (sums.empty()) return false;
    program_ = &program;
    selection_ = &selection;
    std::copy(p, p + 6, p_);
    std::copy(t, t + 6, t_);
    for (std::size_t s = 0; s < 2; ++s) {
        numbers_[s] = s < sums.size() ? sums[s] : 0u;
        width_[s] = LargestSum(numbers_[s]) + 1;
    }
    // Each pair of sums evaluated on a stand-in combination whose first number of each sum
    // holds the whole sum (at most 205, a byte) and whose other numbers are 0.
    const int first[2] = {std::countr_zero(numbers_[0]),
                          numbers_[1] ? std::countr_zero(numbers_[1]) : 0};
    const int entries = width_[0] * width_[1];
    selected_.assign(static_cast<std::size_t>(entries), 0);
    TComb standIns[LANES] = {};
    double values[LANES];
    for (int begin = 0; begin < entries; begin += LANES) {
        const int count = std::min(LANES, entries - begin);
        for (int l = 0; l < count; ++l) {
            standIns[l] = TComb{};
            standIns[l].N[first[0]] = static_cast<std::uint8_t>((begin + l) / width_[1]);
            if (numbers_[1])
                standIns[l].N[first[1]] = static_cast<std::uint8_t>((begin + l) % width_[1]);
        }
        program.Eval(standIns, count, p_, t_, values);
        const std::uint64_t bits = TShreddingProgram::SelectedDigits(values, count, selection);
        for (int l = 0; l < count; ++l)
            selected_[static_cast<std::size_t>(begin + l)] = bits >> l & 1u;
    }
    return true;
}

bool TShreddingTable::SelectedByProgram(const TComb& Comb) const {
    const double value = program_->EvalOne(Comb, p_, t_);
    int digits = 0;
    TShreddingProgram::ShredDigits(&value, 1, selection_->Digits, &digits);
    return selection_->Has(digits);
}

int TShreddingTable::EntryOf(const TComb& Comb) const {
    const int a = SumOf(Comb, numbers_[0]), b = SumOf(Comb, numbers_[1]);
    if (a >= width_[0] || b >= width_[1]) return -1;
    return a * width_[1] + b;
}

#if PELKO_COMB_LANES
namespace {

// The table's shape: the bytes of each sum, the largest sums, the second sum's width and the
// last entry.
struct TTableShape {
    std::uint64_t Take[2];
    std::int64_t Largest[2];
    std::int64_t Width;
    std::int64_t LastEntry;
};

// The shape in registers, every lane the same.
struct TTableLanes {
    __m256i Take[2];
    __m256i Largest[2];
    __m256i Width;
    __m256i LastEntry;
    PELKO_LANES_TARGET explicit TTableLanes(const TTableShape& shape)
        : Take{_mm256_set1_epi64x(static_cast<long long>(shape.Take[0])),
               _mm256_set1_epi64x(static_cast<long long>(shape.Take[1]))},
          Largest{_mm256_set1_epi64x(shape.Largest[0]), _mm256_set1_epi64x(shape.Largest[1])},
          Width(_mm256_set1_epi64x(shape.Width)), LastEntry(_mm256_set1_epi64x(shape.LastEntry)) {}
};

// The table entries of four combinations, and bit j of beyond set when lane j's sums lie
// beyond the table (its entry is then the last one, to be redone).
PELKO_LANES_TARGET inline __m256i EntriesOfFour(__m256i four, const TTableLanes& lanes,
                                                int& beyond) {
    const __m256i a = lanes::LaneSum(_mm256_and_si256(four, lanes.Take[0]));
    const __m256i b = lanes::LaneSum(_mm256_and_si256(four, lanes.Take[1]));
    beyond = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(
        _mm256_cmpgt_epi64(a, lanes.Largest[0]), _mm256_cmpgt_epi64(b, lanes.Largest[1]))));
    const __m256i entry = _mm256_add_epi64(_mm256_mul_epu32(a, lanes.Width), b);
    return _mm256_min_epu32(entry, lanes.LastEntry);
}

// The pass four combinations at a time while five are left; i and k say where it stopped.
// redo(i) judges combination i whose sums lie beyond the table.
template <class Redo>
PELKO_LANES_TARGET void KeepFourAtATime(const TComb* In, std::size_t Count, TComb* Out,
                                        const TTableShape& shape, const std::uint8_t* selected,
                                        unsigned flip, const Redo& redo, std::size_t& i,
                                        std::size_t& k) {
    const TTableLanes lanes(shape);
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    auto* out = reinterpret_cast<std::uint8_t*>(Out);
    alignas(32) std::uint64_t entry[4];
    // The kept of four are stored packed from out + 6k, never past the block.
    for (; i + 5 <= Count; i += 4) {
        ReadAhead(in + 6 * i);
        const __m256i four = lanes::LoadFour(in + 6 * i);
        int beyond = 0;
        _mm256_store_si256(reinterpret_cast<__m256i*>(entry), EntriesOfFour(four, lanes, beyond));
        unsigned kept = selected[entry[0]] | selected[entry[1]] << 1 | selected[entry[2]] << 2 |
                        selected[entry[3]] << 3;
        for (; beyond != 0; beyond &= beyond - 1) {
            const int lane = std::countr_zero(static_cast<unsigned>(beyond));
            kept = (kept & ~(1u << lane)) |
                   static_cast<unsigned>(redo(i + static_cast<std::size_t>(lane))) << lane;
        }
        k += lanes::StoreKeptLanes(four, kept ^ flip, out + 6 * k);
    }
}

} // namespace
#endif

std::size_t TShreddingTable::Keep(const TComb* In, std::size_t Count, TComb* Out,
                                  bool Exclude) const {
    const std::uint8_t drop = Exclude ? 1 : 0;
    std::size_t k = 0;
    std::size_t i = 0;
#if PELKO_COMB_LANES
    if (CombLanesAvailable()) {
        const TTableShape shape{{BytesOf(numbers_[0]), BytesOf(numbers_[1])},
                                {width_[0] - 1, width_[1] - 1},
                                width_[1],
                                static_cast<std::int64_t>(selected_.size() - 1)};
        KeepFourAtATime(
            In, Count, Out, shape, selected_.data(), drop ? 15u : 0u,
            [&](std::size_t at) { return SelectedByProgram(In[at]); }, i, k);
    }
#endif
    for (; i < Count; ++i) {
        const int entry = EntryOf(In[i]);
        const bool selected =
            entry >= 0 ? selected_[static_cast<std::size_t>(entry)] != 0 : SelectedByProgram(In[i]);
        Out[k] = In[i];
        k += static_cast<std::uint8_t>(selected) ^ drop;
    }
    return k;
}

} // namespace pelko
