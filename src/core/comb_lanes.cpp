#include "core/comb_lanes.h"

namespace pelko {

bool CombLanesAvailable() {
#if PELKO_COMB_LANES
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

} // namespace pelko
