#pragma once
// Filter passes eight combinations at a time, for processors with AVX-512 and its byte
// permutes, byte compression and lane bit counts. The same pass as the four-lane one of
// core/comb_lanes.h (one 64-bit lane per combination, the measure's value in the lane),
// for the measures that have a Wide form: half the instructions per combination, and no
// store past the kept combinations (masked stores).
//
// Included by core/comb_lanes.h only.

#if PELKO_COMB_LANES

#define PELKO_WIDE_TARGET                                                                                             \
    __attribute__((target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,avx512vpopcntdq")))

namespace pelko {

namespace lanes {

// A measure with an eight-lane form whose values a table in two registers holds.
template <class Measure>
concept WideMeasure = Measure::VALUES <= 128 && requires(const Measure& m, __m512i v) { m.Wide(v); };

// The first `lanes` (1..8) combinations from p in the eight lanes (the others zero); reads
// only their bytes.
PELKO_WIDE_TARGET inline __m512i LoadEight(const std::uint8_t* p, unsigned lanes) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(_bzhi_u64(~std::uint64_t{0}, 6 * lanes), p);
    const __m512i spread = _mm512_set_epi64(0x00002F2E2D2C2B2ALL, 0x0000292827262524LL, 0x0000232221201F1ELL,
                                            0x00001D1C1B1A1918LL, 0x0000171615141312LL, 0x000011100F0E0D0CLL,
                                            0x00000B0A09080706LL, 0x0000050403020100LL);
    return _mm512_maskz_permutexvar_epi8(0x3F3F3F3F3F3F3F3FULL, spread, bytes);
}

// Stores the lanes of `eight` set in `keep` side by side at out, six bytes each, and returns
// how many. Writes no byte past them.
PELKO_WIDE_TARGET inline unsigned StoreKeptEight(__m512i eight, __mmask8 keep, std::uint8_t* out) {
    const std::uint64_t bytes = _pdep_u64(keep, 0x0101010101010101ULL) * 0x3F;
    const auto kept = static_cast<unsigned>(std::popcount(static_cast<unsigned>(keep)));
    _mm512_mask_storeu_epi8(out, _bzhi_u64(~std::uint64_t{0}, 6 * kept), _mm512_maskz_compress_epi8(bytes, eight));
    return kept;
}

// The selected values of a measure (at most 128) as a byte per value in two registers.
struct TWideSelected {
    __m512i Low, High;
    template <class Measure>
    PELKO_WIDE_TARGET static TWideSelected Of(const std::uint8_t* selected) {
        alignas(64) std::uint8_t bytes[128] = {};
        std::memcpy(bytes, selected, Measure::VALUES);
        return {_mm512_load_si512(bytes), _mm512_load_si512(bytes + 64)};
    }
    // Bit j set when lane j's value is selected (values below 128 in byte 0 of the lane).
    PELKO_WIDE_TARGET __mmask8 Lanes(__m512i values) const {
        return _mm512_test_epi64_mask(_mm512_permutex2var_epi8(Low, values, High), _mm512_set1_epi64(0xFF));
    }
};

// The number at `position` of each lane, alone in the lane.
PELKO_WIDE_TARGET inline __m512i NumberAtWide(__m512i v, int position) {
    return _mm512_and_si512(_mm512_srlv_epi64(v, _mm512_set1_epi64(8 * position)), _mm512_set1_epi64(0xFF));
}

// Bit n of each lane for every number n below 64 among its six.
PELKO_WIDE_TARGET inline __m512i PresentBitsWide(__m512i v) {
    const __m512i one = _mm512_set1_epi64(1);
    __m512i present = _mm512_setzero_si512();
    for (int p = 0; p < LOTTO_COUNT; ++p)
        present = _mm512_or_si512(present, _mm512_sllv_epi64(one, NumberAtWide(v, p)));
    return present;
}

// The eight-lane pass of KeepByMeasure.
template <WideMeasure Measure>
PELKO_WIDE_TARGET bool KeepByMeasureWide(const TComb* In, std::size_t Count, TComb* Out, const Measure& measure,
                                         const std::uint8_t* selected, bool drop, std::size_t& kept) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    auto* out = reinterpret_cast<std::uint8_t*>(Out);
    const TWideSelected table = TWideSelected::Of<Measure>(selected);
    const unsigned flip = drop ? 0xFFu : 0u;
    __m512i seen = _mm512_setzero_si512();
    std::size_t k = 0;
    for (std::size_t i = 0; i < Count; i += 8) {
        const auto lanes = static_cast<unsigned>(std::min<std::size_t>(8, Count - i));
        ReadAhead(in + 6 * i);
        const __m512i eight = LoadEight(in + 6 * i, lanes);
        seen = _mm512_or_si512(seen, eight);
        const unsigned keep = (table.Lanes(measure.Wide(eight)) ^ flip) & ((1u << lanes) - 1);
        k += StoreKeptEight(eight, static_cast<__mmask8>(keep), out + 6 * k);
    }
    if (_mm512_movepi8_mask(seen) != 0)
        return false;
    kept = k;
    return true;
}

// The eight-lane pass of CountByMeasure.
template <WideMeasure Measure>
PELKO_WIDE_TARGET bool CountByMeasureWide(const TComb* In, std::size_t Count, const Measure& measure,
                                          std::uint32_t* counts) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(In);
    __m512i seen = _mm512_setzero_si512();
    alignas(64) std::uint64_t value[8];
    std::size_t i = 0;
    for (; i + 8 <= Count; i += 8) {
        ReadAhead(in + 6 * i);
        const __m512i eight = LoadEight(in + 6 * i, 8);
        seen = _mm512_or_si512(seen, eight);
        _mm512_store_si512(value, measure.Wide(eight));
        for (int j = 0; j < 8; ++j)
            ++counts[value[j]];
    }
    if (i < Count) {
        const auto lanes = static_cast<unsigned>(Count - i);
        const __m512i eight = LoadEight(in + 6 * i, lanes);
        seen = _mm512_or_si512(seen, eight);
        _mm512_store_si512(value, measure.Wide(eight));
        for (unsigned j = 0; j < lanes; ++j)
            ++counts[value[j]];
    }
    return _mm512_movepi8_mask(seen) == 0;
}

} // namespace lanes
} // namespace pelko

#endif
