/*
 * Provides printf-style formatting into std::string, and the progress-percent text built on it.
 */
#include "core/format.h"

#include "core/translation.h"

#include <cstdarg>
#include <cstdio>

namespace pelko {

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Measures on a copy because `args` cannot be reused once vsnprintf consumes it; a size of 0
    // or an error leaves the result empty.
    const int size = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size));
        std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    }
    va_end(args);
    return out;
}

std::string PercentText(const std::string& prefix, double done, double total,
                        const std::string& suffix) {
    // A total of 0 or less reads as done, 100 %.
    const double pct = total > 0 ? 100.0 * done / total : 100.0;
    return prefix + Format(Tr("Progress", " ( завершено %.0f %% ").c_str(), pct) + suffix;
}

} // namespace pelko
