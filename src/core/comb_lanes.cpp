/*
 * Answers whether the processor runs the four-lane (AVX2) and eight-lane (AVX-512 family)
 * combination passes, checking the processor once per answer in a function static, and lets
 * callers switch the eight-lane passes off at run time through one shared flag.
 */
#include "core/comb_lanes.h"

#include <atomic>

namespace pelko {

bool CombLanesAvailable() {
#if PELKO_COMB_LANES
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

namespace {
// Starts true, so the wide passes run wherever the processor has them until
// AllowCombWideLanes(false).
std::atomic<bool> wideAllowed{true};
}

bool CombWideLanesAvailable() {
#if PELKO_COMB_LANES
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                                  __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                                  __builtin_cpu_supports("avx512vbmi2") &&
                                  __builtin_cpu_supports("avx512vpopcntdq");
    // The flag is read on every call, so a change takes effect at the next pass.
    return available && wideAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void AllowCombWideLanes(bool allowed) {
    wideAllowed.store(allowed, std::memory_order_relaxed);
}

} // namespace pelko
