#include "stats/chance/holm.h"

#include <algorithm>
#include <numeric>

namespace pelko {

std::vector<double> Holm(const std::vector<double>& pValues) {
    const std::size_t n = pValues.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so equal p-values keep their order and the result does not depend on the sort.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> out(n);
    double running = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double scaled = std::min(1.0, static_cast<double>(n - j) * pValues[order[j]]);
        running = std::max(running, scaled);
        out[order[j]] = running;
    }
    return out;
}

} // namespace pelko
