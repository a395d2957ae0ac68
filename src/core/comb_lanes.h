#pragma once
// Filter passes four combinations at a time. Four six-byte combinations are widened into
// the 64-bit lanes of one 256-bit register (numbers in bytes 0..5, bytes 6 and 7 zero), a
// measure gives each lane a value below its VALUES, and a table indexed by the value says
// which combinations stay. The kept ones are copied without a branch.
//
// AVX2 only: KeepByMeasure answers false when the processor lacks it, and also when a
// byte of 128 or more turned up (a measure looking numbers up in a set covers 0..127),
// so the caller's own loop then does the work and the result never depends on the path.
// A measure with a Wide form runs eight lanes at a time where the processor has AVX-512.

#include "core/lottery.h"
#include "core/read_ahead.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
// GCC 12 takes the undefined first operand of some AVX-512 intrinsics for an uninitialised read
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define PELKO_COMB_LANES 1
#define PELKO_LANES_TARGET __attribute__((target("avx2")))
#else
#define PELKO_COMB_LANES 0
#endif

#include "core/comb_wide_lanes.h"

namespace pelko {

// Whether this processor runs the four-lane passes.
bool CombLanesAvailable();
// Whether it runs the eight-lane ones (core/comb_wide_lanes.h), unless the tests forbade them
// to check the four-lane passes on such a processor.
bool CombWideLanesAvailable();
void AllowCombWideLanes(bool allowed);

// Which of the numbers 0..127 belong to a set: the lookup the set measures use.
struct TLaneNumberSet {
    std::uint8_t Groups[16] = {}; // bit k of Groups[g]: number 8g + k
    template <class Has>
    static TLaneNumberSet Of(Has&& has) {
        TLaneNumberSet set;
        for (int n = 0; n < 128; ++n)
            if (has(n))
                set.Groups[n >> 3] = static_cast<std::uint8_t>(set.Groups[n >> 3] | (1u << (n & 7)));
        return set;
    }
};

#if PELKO_COMB_LANES
namespace lanes {

// Combinations p[0..3] (reads 28 bytes) in the four lanes.
PELKO_LANES_TARGET inline __m256i LoadFour(const std::uint8_t* p) {
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
    const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(front), back, 1);
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1, //
                                            0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1);
    return _mm256_shuffle_epi8(both, spread);
}

// Whether the six numbers of every lane ascend strictly, all below 128.
PELKO_LANES_TARGET inline bool AllAscending(__m256i four) {
    // byte j of the lane against byte j + 1, for j = 0..4 (a signed comparison: below 128)
    const auto rises = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_srli_epi64(four, 8), four)));
    return (rises & 0x1F1F1F1Fu) == 0x1F1F1F1Fu && _mm256_movemask_epi8(four) == 0;
}

// 1 in the six number bytes of every lane, 0 in the two spare ones.
PELKO_LANES_TARGET inline __m256i NumberBytes() {
    return _mm256_set1_epi64x(0x0000010101010101LL);
}

// The sum of each lane's bytes, in the lane.
PELKO_LANES_TARGET inline __m256i LaneSum(__m256i v) {
    return _mm256_sad_epu8(v, _mm256_setzero_si256());
}

// 1 in each number byte whose number is in the set (numbers below 128), 0 elsewhere.
PELKO_LANES_TARGET inline __m256i InSet(__m256i v, const TLaneNumberSet& set) {
    const __m128i groups128 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.Groups));
    const __m256i groups = _mm256_broadcastsi128_si256(groups128);
    const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, //
                                          1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m256i group = _mm256_and_si256(_mm256_srli_epi16(v, 3), _mm256_set1_epi8(0x1F));
    const __m256i member = _mm256_and_si256(_mm256_shuffle_epi8(groups, group),
                                            _mm256_shuffle_epi8(bits, _mm256_and_si256(v, _mm256_set1_epi8(7))));
    return _mm256_min_epu8(member, NumberBytes());
}

// Byte 0 of each lane: the largest of its bytes.
PELKO_LANES_TARGET inline __m256i LaneMaxByte(__m256i v) {
    v = _mm256_max_epu8(v, _mm256_srli_epi64(v, 8));
    v = _mm256_max_epu8(v, _mm256_srli_epi64(v, 16));
    v = _mm256_max_epu8(v, _mm256_srli_epi64(v, 32));
    return _mm256_and_si256(v, _mm256_set1_epi64x(0xFF));
}

} // namespace lanes

// The sum of the six numbers (0..1530).
struct TLaneSum {
    static constexpr std::size_t VALUES = 6 * 255 + 1;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const { return lanes::LaneSum(v); }
};

// How many of the six numbers are in the set (0..6).
struct TLaneSetCount {
    static constexpr std::size_t VALUES = LOTTO_COUNT + 1;
    TLaneNumberSet Set;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const { return lanes::LaneSum(lanes::InSet(v, Set)); }
};

// The sum of those of the six numbers that are in the set (0..762; the table covers any
// bytes, whose pass the caller's loop then redoes).
struct TLaneSetSum {
    static constexpr std::size_t VALUES = 6 * 255 + 1;
    TLaneNumberSet Set;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i in = _mm256_sub_epi8(_mm256_setzero_si256(), lanes::InSet(v, Set));
        return lanes::LaneSum(_mm256_and_si256(v, in));
    }
};

// The largest difference between neighbouring positions (0..255).
struct TLaneMaxNeighbourDiff {
    static constexpr std::size_t VALUES = 256;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i next = _mm256_srli_epi64(v, 8);
        const __m256i diff = _mm256_or_si256(_mm256_subs_epu8(v, next), _mm256_subs_epu8(next, v));
        return lanes::LaneMaxByte(_mm256_and_si256(diff, _mm256_set1_epi64x(0x000000FFFFFFFFFFLL)));
    }
};

// The steps along the positions (0..31): bit i set when the number at position i + 1 is one
// more than the number at position i.
struct TLaneStepPattern {
    static constexpr std::size_t VALUES = 32;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i up = _mm256_sub_epi8(_mm256_srli_epi64(v, 8), v);
        const __m256i step = _mm256_cmpeq_epi8(up, _mm256_set1_epi8(1));
        const __m256i weight = _mm256_set1_epi64x(0x0000001008040201LL);
        return lanes::LaneSum(_mm256_and_si256(step, weight));
    }
};

// The largest number less the smallest (0..255).
struct TLaneSpread {
    static constexpr std::size_t VALUES = 256;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i high = lanes::LaneMaxByte(v);
        const __m256i flipped = _mm256_xor_si256(v, _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL));
        const __m256i low = _mm256_xor_si256(lanes::LaneMaxByte(flipped), _mm256_set1_epi64x(0xFF));
        return _mm256_sub_epi64(high, low);
    }
};

// The groups of the six numbers as bits (Bit[n]: the group bit of byte value n, 256
// entries), per lane, added bit-sliced: how many fall into each group. Where every number
// below 64 has at most one group and none from 64 on has any (the lottery's groupings), the
// group of all 32 bytes is looked up at once by TLaneGroupIndex; else each bit is gathered.
struct TLaneGroupIndex {
    bool Usable = false;
    std::uint8_t Table[4][16] = {}; // the index of number 16h + l's group bit, 64 for none
    static TLaneGroupIndex Of(const std::uint64_t* bit) {
        TLaneGroupIndex index;
        for (int n = 0; n < 128; ++n) {
            const std::uint64_t b = bit[n];
            if ((b & (b - 1)) != 0 || (n >= 64 && b != 0))
                return {};
            if (n < 64)
                index.Table[n >> 4][n & 15] = static_cast<std::uint8_t>(b == 0 ? 64 : std::countr_zero(b));
        }
        index.Usable = true;
        return index;
    }
};

namespace lanes {

// The number at `position` of each lane, alone in the lane (a shift count).
PELKO_LANES_TARGET inline __m256i NumberAt(__m256i v, int position) {
    const char z = -1, low = static_cast<char>(position), high = static_cast<char>(8 + position);
    return _mm256_shuffle_epi8(v, _mm256_setr_epi8(low, z, z, z, z, z, z, z, high, z, z, z, z, z, z, z, //
                                                   low, z, z, z, z, z, z, z, high, z, z, z, z, z, z, z));
}

// The group bits of the six numbers of each lane (bytes below 128).
PELKO_LANES_TARGET inline void GroupBitsOfSix(__m256i v, const std::uint64_t* bit, const TLaneGroupIndex& index,
                                              __m256i (&bits)[LOTTO_COUNT]) {
    if (index.Usable) {
        // 64 for the bytes from 64 on; below, table h answers the bytes 16h..16h+15 (the others
        // index it with the high bit set, which shuffles in a zero)
        __m256i group = _mm256_and_si256(v, _mm256_set1_epi8(0x40));
        for (int h = 0; h < 4; ++h) {
            const __m256i table =
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(index.Table[h])));
            const __m256i at = _mm256_adds_epu8(_mm256_xor_si256(v, _mm256_set1_epi8(static_cast<char>(h << 4))),
                                                _mm256_set1_epi8(0x70));
            group = _mm256_or_si256(group, _mm256_shuffle_epi8(table, at));
        }
        const __m256i one = _mm256_set1_epi64x(1);
        for (int p = 0; p < LOTTO_COUNT; ++p)
            bits[p] = _mm256_sllv_epi64(one, NumberAt(group, p));
        return;
    }
    for (int p = 0; p < LOTTO_COUNT; ++p)
        bits[p] = _mm256_i64gather_epi64(reinterpret_cast<const long long*>(bit), NumberAt(v, p), 8);
}

// GroupBitsOfSix in eight lanes.
PELKO_WIDE_TARGET inline void GroupBitsOfSixWide(__m512i v, const std::uint64_t* bit, const TLaneGroupIndex& index,
                                                 __m512i (&bits)[LOTTO_COUNT]) {
    if (index.Usable) {
        const __m512i table = _mm512_loadu_si512(index.Table);
        const __m512i group = _mm512_mask_mov_epi8(_mm512_permutexvar_epi8(v, table),
                                                   _mm512_test_epi8_mask(v, _mm512_set1_epi8(0x40)),
                                                   _mm512_set1_epi8(64));
        const __m512i one = _mm512_set1_epi64(1);
        for (int p = 0; p < LOTTO_COUNT; ++p)
            bits[p] = _mm512_sllv_epi64(one, NumberAtWide(group, p));
        return;
    }
    for (int p = 0; p < LOTTO_COUNT; ++p)
        bits[p] = _mm512_i64gather_epi64(NumberAtWide(v, p), bit, 8);
}

// The six lanes' bits together.
PELKO_WIDE_TARGET inline __m512i OrOfSix(const __m512i (&bits)[LOTTO_COUNT]) {
    const __m512i front = _mm512_ternarylogic_epi64(bits[0], bits[1], bits[2], 0xFE);
    return _mm512_or_si512(front, _mm512_ternarylogic_epi64(bits[3], bits[4], bits[5], 0xFE));
}

// The number of set bits of each 64-bit lane.
PELKO_LANES_TARGET inline __m256i LaneBitCount(__m256i x) {
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, //
                                             0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_and_si256(x, _mm256_set1_epi8(0x0F));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(x, 4), _mm256_set1_epi8(0x0F));
    return LaneSum(_mm256_add_epi8(_mm256_shuffle_epi8(nibbles, low), _mm256_shuffle_epi8(nibbles, high)));
}

} // namespace lanes

// How many groups the six numbers touch (0..64).
struct TLaneGroupsUsed {
    static constexpr std::size_t VALUES = 65;
    const std::uint64_t* Bit = nullptr;
    TLaneGroupIndex Index;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        __m256i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSix(v, Bit, Index, bits);
        const __m256i used = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(bits[0], bits[1]), bits[2]),
                                             _mm256_or_si256(_mm256_or_si256(bits[3], bits[4]), bits[5]));
        return lanes::LaneBitCount(used);
    }
    PELKO_WIDE_TARGET __m512i Wide(__m512i v) const {
        __m512i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSixWide(v, Bit, Index, bits);
        return _mm512_popcnt_epi64(lanes::OrOfSix(bits));
    }
};

// 1 when the group bits of the six numbers together make one of the masks Masks[0..Count)
// (ascending), else 0.
struct TLaneGroupMaskIn {
    static constexpr std::size_t VALUES = 2;
    static constexpr int IN_REGISTERS = 16; // more masks are looked up lane by lane
    const std::uint64_t* Bit = nullptr;
    TLaneGroupIndex Index;
    const std::uint64_t* Masks = nullptr;
    int Count = 0;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        __m256i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSix(v, Bit, Index, bits);
        const __m256i used = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(bits[0], bits[1]), bits[2]),
                                             _mm256_or_si256(_mm256_or_si256(bits[3], bits[4]), bits[5]));
        if (Count <= IN_REGISTERS) {
            __m256i hit = _mm256_setzero_si256();
            for (int i = 0; i < Count; ++i)
                hit = _mm256_or_si256(hit, _mm256_cmpeq_epi64(used, _mm256_set1_epi64x(static_cast<long long>(Masks[i]))));
            return _mm256_and_si256(hit, _mm256_set1_epi64x(1));
        }
        alignas(32) std::uint64_t mask[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(mask), used);
        for (std::uint64_t& m : mask)
            m = std::binary_search(Masks, Masks + Count, m) ? 1 : 0;
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(mask));
    }
    PELKO_WIDE_TARGET __m512i Wide(__m512i v) const {
        __m512i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSixWide(v, Bit, Index, bits);
        const __m512i used = lanes::OrOfSix(bits);
        if (Count <= IN_REGISTERS) {
            __mmask8 hit = 0;
            for (int i = 0; i < Count; ++i)
                hit |= _mm512_cmpeq_epi64_mask(used, _mm512_set1_epi64(static_cast<long long>(Masks[i])));
            return _mm512_maskz_mov_epi64(hit, _mm512_set1_epi64(1));
        }
        alignas(64) std::uint64_t mask[8];
        _mm512_store_si512(mask, used);
        for (std::uint64_t& m : mask)
            m = std::binary_search(Masks, Masks + Count, m) ? 1 : 0;
        return _mm512_load_si512(mask);
    }
};

// 1 when some group holds a count k of the six numbers with its bit set in SelectedWith[k],
// else 0.
struct TLaneGroupCounts {
    static constexpr std::size_t VALUES = 2;
    const std::uint64_t* Bit = nullptr;
    std::uint64_t SelectedWith[LOTTO_COUNT + 1] = {};
    TLaneGroupIndex Index;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        __m256i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSix(v, Bit, Index, bits);
        const __m256i a = bits[0], b = bits[1], c = bits[2], d = bits[3], e = bits[4], f = bits[5];
        // two full adders, then a two-bit addition: the count of each group in three bits
        const __m256i x1 = _mm256_xor_si256(a, b), x2 = _mm256_xor_si256(d, e);
        const __m256i ones1 = _mm256_xor_si256(x1, c);
        const __m256i twos1 = _mm256_or_si256(_mm256_and_si256(a, b), _mm256_and_si256(x1, c));
        const __m256i ones2 = _mm256_xor_si256(x2, f);
        const __m256i twos2 = _mm256_or_si256(_mm256_and_si256(d, e), _mm256_and_si256(x2, f));
        const __m256i carry = _mm256_and_si256(ones1, ones2), twos = _mm256_xor_si256(twos1, twos2);
        const __m256i o = _mm256_xor_si256(ones1, ones2);
        const __m256i t = _mm256_xor_si256(twos, carry);
        const __m256i h = _mm256_or_si256(_mm256_and_si256(twos1, twos2), _mm256_and_si256(twos, carry));
        const __m256i no = _mm256_xor_si256(o, _mm256_set1_epi64x(-1));
        const __m256i nt = _mm256_xor_si256(t, _mm256_set1_epi64x(-1));
        const __m256i nh = _mm256_xor_si256(h, _mm256_set1_epi64x(-1));
        // the groups whose count is k, only for the counts some group has selected
        __m256i matching = _mm256_setzero_si256();
        for (int k = 0; k <= LOTTO_COUNT; ++k) {
            if (SelectedWith[k] == 0)
                continue;
            const __m256i count = _mm256_and_si256(_mm256_and_si256(k & 1 ? o : no, k & 2 ? t : nt), k & 4 ? h : nh);
            matching = _mm256_or_si256(
                matching, _mm256_and_si256(count, _mm256_set1_epi64x(static_cast<long long>(SelectedWith[k]))));
        }
        const __m256i none = _mm256_cmpeq_epi64(matching, _mm256_setzero_si256());
        return _mm256_add_epi64(none, _mm256_set1_epi64x(1));
    }
    PELKO_WIDE_TARGET __m512i Wide(__m512i v) const {
        __m512i bits[LOTTO_COUNT];
        lanes::GroupBitsOfSixWide(v, Bit, Index, bits);
        const __m512i a = bits[0], b = bits[1], c = bits[2], d = bits[3], e = bits[4], f = bits[5];
        // the same adders as above: o, t, h the three bits of each group's count
        const __m512i ones1 = _mm512_ternarylogic_epi64(a, b, c, 0x96), ones2 = _mm512_ternarylogic_epi64(d, e, f, 0x96);
        const __m512i twos1 = _mm512_ternarylogic_epi64(a, b, c, 0xE8), twos2 = _mm512_ternarylogic_epi64(d, e, f, 0xE8);
        const __m512i carry = _mm512_and_si512(ones1, ones2);
        const __m512i o = _mm512_xor_si512(ones1, ones2);
        const __m512i t = _mm512_ternarylogic_epi64(twos1, twos2, carry, 0x96);
        const __m512i h = _mm512_ternarylogic_epi64(twos1, twos2, carry, 0xE8);
        const __m512i all = _mm512_set1_epi64(-1);
        __m512i matching = _mm512_setzero_si512();
        for (int k = 0; k <= LOTTO_COUNT; ++k) {
            if (SelectedWith[k] == 0)
                continue;
            const __m512i count = _mm512_and_si512(_mm512_and_si512(k & 1 ? o : _mm512_xor_si512(o, all),
                                                                    k & 2 ? t : _mm512_xor_si512(t, all)),
                                                   k & 4 ? h : _mm512_xor_si512(h, all));
            matching = _mm512_ternarylogic_epi64(
                matching, count, _mm512_set1_epi64(static_cast<long long>(SelectedWith[k])), 0xF8);
        }
        return _mm512_maskz_mov_epi64(_mm512_test_epi64_mask(matching, matching), _mm512_set1_epi64(1));
    }
};

// The last entry of the triangle of absolute differences of the six positions (0..255);
// SmallToSum turns a last entry below 2 into the sum of the last pair, cut to a byte.
template <bool SmallToSum>
struct TLaneDiffChain {
    static constexpr std::size_t VALUES = 256;
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        // row r holds 6 - r entries in bytes 0..5 - r; the bytes above them are never read
        for (int row = 1; row < LOTTO_COUNT - 1; ++row)
            v = AbsDiff(v, _mm256_srli_epi64(v, 8));
        const __m256i second = _mm256_srli_epi64(v, 8);
        const __m256i last = _mm256_and_si256(AbsDiff(v, second), _mm256_set1_epi64x(0xFF));
        if constexpr (!SmallToSum)
            return last;
        const __m256i sum = _mm256_and_si256(_mm256_add_epi8(v, second), _mm256_set1_epi64x(0xFF));
        return _mm256_blendv_epi8(last, sum, _mm256_cmpgt_epi64(_mm256_set1_epi64x(2), last));
    }

  private:
    PELKO_LANES_TARGET static __m256i AbsDiff(__m256i a, __m256i b) {
        return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
    }
};

namespace lanes {

// Bit n of each lane set for every number n below 64 among its six (larger ones are left out).
PELKO_LANES_TARGET inline __m256i PresentBits(__m256i v) {
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i a = _mm256_or_si256(_mm256_sllv_epi64(one, NumberAt(v, 0)), _mm256_sllv_epi64(one, NumberAt(v, 1)));
    const __m256i b = _mm256_or_si256(_mm256_sllv_epi64(one, NumberAt(v, 2)), _mm256_sllv_epi64(one, NumberAt(v, 3)));
    const __m256i c = _mm256_or_si256(_mm256_sllv_epi64(one, NumberAt(v, 4)), _mm256_sllv_epi64(one, NumberAt(v, 5)));
    return _mm256_or_si256(_mm256_or_si256(a, b), c);
}

} // namespace lanes

// Pairs of touching numbers: n and n + Step, n one of the numbers with a bit in Touching.
// The lower numbers of the pairs a combination holds, as bits (numbers below 64).
struct TLaneTouchingPairs {
    int Step = 1;
    std::uint64_t Touching = 0;
    PELKO_LANES_TARGET __m256i LowerOfPairs(__m256i v) const {
        const __m256i present = lanes::PresentBits(v);
        const __m256i above = _mm256_srl_epi64(present, _mm_cvtsi32_si128(Step));
        return _mm256_and_si256(_mm256_and_si256(present, above), _mm256_set1_epi64x(static_cast<long long>(Touching)));
    }
    PELKO_WIDE_TARGET __m512i LowerOfPairsWide(__m512i v) const {
        const __m512i present = lanes::PresentBitsWide(v);
        const __m512i above = _mm512_srl_epi64(present, _mm_cvtsi32_si128(Step));
        return _mm512_ternarylogic_epi64(present, above, _mm512_set1_epi64(static_cast<long long>(Touching)), 0x80);
    }
};

// 1 when some line (Line[l]: its numbers as bits) holds a number of pairs k with bit k set in
// Wanted[l], else 0; only the Lines lines some count is wanted of are listed.
struct TLaneLinePairs {
    static constexpr std::size_t VALUES = 2;
    TLaneTouchingPairs Pairs;
    int Lines = 0;
    std::uint64_t Line[64] = {};
    std::uint8_t Wanted[64][16] = {}; // [l][k]: 1 when k pairs in line l are wanted; [l][0] = 0
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i lower = Pairs.LowerOfPairs(v);
        __m256i hit = _mm256_setzero_si256();
        for (int l = 0; l < Lines; ++l) {
            const __m256i in = _mm256_and_si256(lower, _mm256_set1_epi64x(static_cast<long long>(Line[l])));
            const __m256i wanted =
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Wanted[l])));
            // the count sits in byte 0 of the lane, the other bytes look up Wanted[l][0] = 0
            hit = _mm256_or_si256(hit, _mm256_shuffle_epi8(wanted, lanes::LaneBitCount(in)));
        }
        return hit;
    }
    PELKO_WIDE_TARGET __m512i Wide(__m512i v) const {
        const __m512i lower = Pairs.LowerOfPairsWide(v);
        __m512i hit = _mm512_setzero_si512();
        for (int l = 0; l < Lines; ++l) {
            const __m512i in = _mm512_and_si512(lower, _mm512_set1_epi64(static_cast<long long>(Line[l])));
            const __m512i wanted =
                _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Wanted[l])));
            hit = _mm512_or_si512(hit, _mm512_shuffle_epi8(wanted, _mm512_popcnt_epi64(in)));
        }
        return hit;
    }
};

// How many lines (Line[l]: the numbers of line l as bits) hold a touching pair.
struct TLaneLinesWithPairs {
    static constexpr std::size_t VALUES = 65;
    TLaneTouchingPairs Pairs;
    int Lines = 0;
    std::uint64_t Line[64] = {};
    PELKO_LANES_TARGET __m256i operator()(__m256i v) const {
        const __m256i lower = Pairs.LowerOfPairs(v);
        __m256i without = _mm256_setzero_si256(); // minus the lines without a pair
        for (int l = 0; l < Lines; ++l) {
            const __m256i in = _mm256_and_si256(lower, _mm256_set1_epi64x(static_cast<long long>(Line[l])));
            without = _mm256_add_epi64(without, _mm256_cmpeq_epi64(in, _mm256_setzero_si256()));
        }
        return _mm256_add_epi64(_mm256_set1_epi64x(Lines), without);
    }
    PELKO_WIDE_TARGET __m512i Wide(__m512i v) const {
        const __m512i lower = Pairs.LowerOfPairsWide(v);
        const __m512i one = _mm512_set1_epi64(1);
        __m512i with = _mm512_setzero_si512();
        for (int l = 0; l < Lines; ++l) {
            const __mmask8 paired = _mm512_test_epi64_mask(lower, _mm512_set1_epi64(static_cast<long long>(Line[l])));
            with = _mm512_mask_add_epi64(with, paired, with, one);
        }
        return with;
    }
};

namespace lanes {

// For each set of kept lanes (bit j: lane j), the 32-bit element indices that move the kept
// lanes to the front in order, and how many there are.
struct TCompress {
    std::uint32_t Index[16][8] = {};
    std::uint8_t Kept[16] = {};
    constexpr TCompress() {
        for (unsigned mask = 0; mask < 16; ++mask) {
            unsigned at = 0;
            for (unsigned lane = 0; lane < 4; ++lane)
                if (mask & (1u << lane)) {
                    Index[mask][2 * at] = 2 * lane;
                    Index[mask][2 * at + 1] = 2 * lane + 1;
                    ++at;
                }
            Kept[mask] = static_cast<std::uint8_t>(at);
        }
    }
};
alignas(32) inline constexpr TCompress COMPRESS{};

// Stores the lanes of `four` set in `lanes` (bit j: lane j) side by side at out, six bytes
// each, and returns how many. Writes 28 bytes from out (the bytes past the kept ones are
// rewritten by the next stores): the caller keeps them inside its block.
PELKO_LANES_TARGET inline unsigned StoreKeptLanes(__m256i four, unsigned lanes, std::uint8_t* out) {
    // the kept lanes' six bytes side by side in each half: 12 bytes, then 4 spare
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1, //
                                          0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1);
    const __m256i front =
        _mm256_permutevar8x32_epi32(four, _mm256_load_si256(reinterpret_cast<const __m256i*>(COMPRESS.Index[lanes])));
    const __m256i packed = _mm256_shuffle_epi8(front, pack);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(packed, 1));
    return COMPRESS.Kept[lanes];
}

// The selected values of a measure held in registers: a measure of at most 16 values as a
// byte per value (in Low), one of at most 256 as a bit per value (Low: values 0..127, High:
// 128..255, 16 bytes each); a larger one is looked up value by value.
struct TSelectedInRegisters {
    __m256i Low, High;
    template <class Measure>
    PELKO_LANES_TARGET static TSelectedInRegisters Of(const std::uint8_t* selected) {
        alignas(16) std::uint8_t bytes[32] = {};
        if constexpr (Measure::VALUES <= 16) {
            std::memcpy(bytes, selected, Measure::VALUES);
        } else if constexpr (Measure::VALUES <= 256) {
            for (std::size_t v = 0; v < Measure::VALUES; ++v)
                bytes[v >> 3] = static_cast<std::uint8_t>(bytes[v >> 3] | (selected[v] & 1u) << (v & 7));
        }
        const auto half = [&](int at) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + at));
        };
        return {_mm256_broadcastsi128_si256(half(0)), _mm256_broadcastsi128_si256(half(16))};
    }
};

// Bit j set when lane j's measure value is selected.
template <class Measure>
PELKO_LANES_TARGET inline unsigned SelectedLanes(__m256i values, const std::uint8_t* selected,
                                                 const TSelectedInRegisters& in) {
    if constexpr (Measure::VALUES <= 16) {
        const __m256i looked = _mm256_and_si256(_mm256_shuffle_epi8(in.Low, values), _mm256_set1_epi64x(0xFF));
        return static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(looked, _mm256_set1_epi64x(1)))));
    } else if constexpr (Measure::VALUES <= 256) {
        // byte v >> 3 of the half v >> 7 (in byte 0 of the lane; the others look up byte 0),
        // shifted right by v & 7
        const __m256i at = _mm256_and_si256(_mm256_srli_epi64(values, 3), _mm256_set1_epi64x(15));
        const __m256i upper = _mm256_cmpgt_epi64(values, _mm256_set1_epi64x(127));
        const __m256i byte =
            _mm256_blendv_epi8(_mm256_shuffle_epi8(in.Low, at), _mm256_shuffle_epi8(in.High, at), upper);
        const __m256i bit = _mm256_and_si256(
            _mm256_srlv_epi64(byte, _mm256_and_si256(values, _mm256_set1_epi64x(7))), _mm256_set1_epi64x(1));
        return static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(bit, _mm256_set1_epi64x(1)))));
    } else {
        alignas(32) std::uint64_t value[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(value), values);
        return selected[value[0]] | selected[value[1]] << 1 | selected[value[2]] << 2 | selected[value[3]] << 3;
    }
}

// The measures of the last Count - i (fewer than five) combinations into value, read through
// a zeroed copy (four at once from the list would read past the block); returns how many.
template <class Measure>
PELKO_LANES_TARGET inline std::size_t MeasureTail(const std::uint8_t* in, std::size_t Count, std::size_t i,
                                                  const Measure& measure, __m256i& seen, std::uint64_t* value) {
    alignas(32) std::uint8_t rest[32] = {};
    const std::size_t left = Count - i;
    std::memcpy(rest, in + 6 * i, 6 * left);
    const __m256i four = LoadFour(rest);
    seen = _mm256_or_si256(seen, four);
    _mm256_store_si256(reinterpret_cast<__m256i*>(value), measure(four));
    return left;
}

template <class Measure>
PELKO_LANES_TARGET bool KeepByMeasure(const TComb* In, std::size_t Count, TComb* Out, const Measure& measure,
                                      const std::uint8_t* selected, std::uint8_t drop, std::size_t& kept) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    auto* out = reinterpret_cast<std::uint8_t*>(Out);
    __m256i seen = _mm256_setzero_si256();
    alignas(32) std::uint64_t value[4];
    const TSelectedInRegisters registers = TSelectedInRegisters::Of<Measure>(selected);
    const unsigned flip = drop ? 15u : 0u;
    std::size_t k = 0;
    std::size_t i = 0;
    // The kept of four are stored packed from out + 6k, never past the block (k <= i and
    // i + 5 <= Count).
    for (; i + 5 <= Count; i += 4) {
        ReadAhead(in + 6 * i);
        const __m256i four = LoadFour(in + 6 * i);
        seen = _mm256_or_si256(seen, four);
        const unsigned lanes = SelectedLanes<Measure>(measure(four), selected, registers) ^ flip;
        k += StoreKeptLanes(four, lanes, out + 6 * k);
    }
    if (i < Count) {
        const std::size_t left = MeasureTail(in, Count, i, measure, seen, value);
        for (std::size_t j = 0; j < left; ++j) {
            std::memcpy(out + 6 * k, in + 6 * (i + j), 6);
            k += selected[value[j]] ^ drop;
        }
    }
    if (_mm256_movemask_epi8(seen) != 0)
        return false;
    kept = k;
    return true;
}

template <class Measure>
PELKO_LANES_TARGET bool CountByMeasure(const TComb* In, std::size_t Count, const Measure& measure,
                                       std::uint32_t* counts) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    __m256i seen = _mm256_setzero_si256();
    alignas(32) std::uint64_t value[4];
    std::size_t i = 0;
    for (; i + 5 <= Count; i += 4) {
        ReadAhead(in + 6 * i);
        const __m256i four = LoadFour(in + 6 * i);
        seen = _mm256_or_si256(seen, four);
        _mm256_store_si256(reinterpret_cast<__m256i*>(value), measure(four));
        ++counts[value[0]];
        ++counts[value[1]];
        ++counts[value[2]];
        ++counts[value[3]];
    }
    if (i < Count) {
        const std::size_t left = MeasureTail(in, Count, i, measure, seen, value);
        for (std::size_t j = 0; j < left; ++j)
            ++counts[value[j]];
    }
    return _mm256_movemask_epi8(seen) == 0;
}

// Copies In[i] to Out for every i with Keep[i] = 1 (bytes of 0 or 1), in order; returns how
// many. The same packed stores as KeepByMeasure.
PELKO_LANES_TARGET inline std::size_t KeepFlagged(const TComb* In, std::size_t Count, TComb* Out,
                                                  const std::uint8_t* Keep) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    auto* out = reinterpret_cast<std::uint8_t*>(Out);
    std::size_t k = 0;
    std::size_t i = 0;
    for (; i + 5 <= Count; i += 4) {
        std::uint32_t flags;
        std::memcpy(&flags, Keep + i, 4);
        const unsigned lanes = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_cvtsi32_si128(static_cast<int>(flags)), _mm_setzero_si128())) & 15);
        k += StoreKeptLanes(LoadFour(in + 6 * i), lanes, out + 6 * k);
    }
    for (; i < Count; ++i) {
        std::memcpy(out + 6 * k, in + 6 * i, 6);
        k += Keep[i];
    }
    return k;
}

// Copies In[i] to Out for every bit i set in Keep (Count at most 64), in order; returns how
// many. The same packed stores as KeepByMeasure.
PELKO_LANES_TARGET inline std::size_t KeepMarked(const TComb* In, std::size_t Count, TComb* Out, std::uint64_t Keep) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    auto* out = reinterpret_cast<std::uint8_t*>(Out);
    std::size_t k = 0;
    std::size_t i = 0;
    for (; i + 5 <= Count; i += 4)
        k += StoreKeptLanes(LoadFour(in + 6 * i), static_cast<unsigned>(Keep >> i) & 15u, out + 6 * k);
    for (; i < Count; ++i) {
        std::memcpy(out + 6 * k, in + 6 * i, 6);
        k += Keep >> i & 1u;
    }
    return k;
}

} // namespace lanes
#else
struct TLaneSum {
    static constexpr std::size_t VALUES = 6 * 255 + 1;
};
struct TLaneSetCount {
    static constexpr std::size_t VALUES = LOTTO_COUNT + 1;
    TLaneNumberSet Set;
};
struct TLaneSetSum {
    static constexpr std::size_t VALUES = 6 * 255 + 1;
    TLaneNumberSet Set;
};
struct TLaneMaxNeighbourDiff {
    static constexpr std::size_t VALUES = 256;
};
struct TLaneSpread {
    static constexpr std::size_t VALUES = 256;
};
struct TLaneStepPattern {
    static constexpr std::size_t VALUES = 32;
};
struct TLaneGroupIndex {
    bool Usable = false;
    static TLaneGroupIndex Of(const std::uint64_t*) { return {}; }
};
struct TLaneGroupsUsed {
    static constexpr std::size_t VALUES = 65;
    const std::uint64_t* Bit = nullptr;
    TLaneGroupIndex Index;
};
struct TLaneGroupMaskIn {
    static constexpr std::size_t VALUES = 2;
    const std::uint64_t* Bit = nullptr;
    TLaneGroupIndex Index;
    const std::uint64_t* Masks = nullptr;
    int Count = 0;
};
struct TLaneGroupCounts {
    static constexpr std::size_t VALUES = 2;
    const std::uint64_t* Bit = nullptr;
    std::uint64_t SelectedWith[LOTTO_COUNT + 1] = {};
    TLaneGroupIndex Index;
};
template <bool SmallToSum>
struct TLaneDiffChain {
    static constexpr std::size_t VALUES = 256;
};
struct TLaneTouchingPairs {
    int Step = 1;
    std::uint64_t Touching = 0;
};
struct TLaneLinePairs {
    static constexpr std::size_t VALUES = 2;
    TLaneTouchingPairs Pairs;
    int Lines = 0;
    std::uint64_t Line[64] = {};
    std::uint8_t Wanted[64][16] = {};
};
struct TLaneLinesWithPairs {
    static constexpr std::size_t VALUES = 65;
    TLaneTouchingPairs Pairs;
    int Lines = 0;
    std::uint64_t Line[64] = {};
};
#endif

// The filter pass of a measure: copies In[i] to Out when selected[measure(In[i])] differs
// from Exclude (selected has Measure::VALUES entries of 0 or 1) and sets kept. In and Out
// must not overlap. False, with Out undefined, when the caller's own loop must do the pass.
template <class Measure>
bool KeepByMeasure(const TComb* In, std::size_t Count, TComb* Out, const Measure& measure,
                   const std::uint8_t* selected, bool Exclude, std::size_t& kept) {
#if PELKO_COMB_LANES
    if constexpr (lanes::WideMeasure<Measure>)
        if (CombWideLanesAvailable())
            return lanes::KeepByMeasureWide(In, Count, Out, measure, selected, Exclude, kept);
    if (!CombLanesAvailable())
        return false;
    return lanes::KeepByMeasure(In, Count, Out, measure, selected, Exclude ? 1 : 0, kept);
#else
    (void)In, (void)Count, (void)Out, (void)measure, (void)selected, (void)Exclude, (void)kept;
    return false;
#endif
}

// Adds to counts[v] (Measure::VALUES entries) how many of In[0..Count) have measure v. False,
// with counts undefined, when the caller must judge the combinations one by one.
template <class Measure>
bool CountByMeasure(const TComb* In, std::size_t Count, const Measure& measure, std::uint32_t* counts) {
#if PELKO_COMB_LANES
    if constexpr (lanes::WideMeasure<Measure>)
        if (CombWideLanesAvailable())
            return lanes::CountByMeasureWide(In, Count, measure, counts);
    if (!CombLanesAvailable())
        return false;
    return lanes::CountByMeasure(In, Count, measure, counts);
#else
    (void)In, (void)Count, (void)measure, (void)counts;
    return false;
#endif
}

// Copies In[i] to Out for every i with Keep[i] = 1 (bytes of 0 or 1), in order, and returns
// how many. In and Out must not overlap; Out has room for Count.
inline std::size_t KeepFlagged(const TComb* In, std::size_t Count, TComb* Out, const std::uint8_t* Keep) {
#if PELKO_COMB_LANES
    if (CombLanesAvailable())
        return lanes::KeepFlagged(In, Count, Out, Keep);
#endif
    std::size_t k = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        Out[k] = In[i];
        k += Keep[i];
    }
    return k;
}

// Copies In[i] to Out for every bit i set in Keep, in order, and returns how many (Count at
// most 64). In and Out must not overlap; Out has room for Count.
inline std::size_t KeepMarked(const TComb* In, std::size_t Count, TComb* Out, std::uint64_t Keep) {
#if PELKO_COMB_LANES
    if (CombLanesAvailable())
        return lanes::KeepMarked(In, Count, Out, Keep);
#endif
    std::size_t k = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        Out[k] = In[i];
        k += Keep >> i & 1u;
    }
    return k;
}

} // namespace pelko
