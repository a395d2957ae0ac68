#pragma once
// Passes that read a combination list front to back ask for it a few kilobytes ahead: on the
// machines we measure on, the processor's own prefetching leaves such a pass waiting for
// memory for a quarter of its time or more.

namespace pelko {

inline constexpr int READ_AHEAD_BYTES = 2048;

inline void ReadAhead(const void* at) {
    __builtin_prefetch(static_cast<const char*>(at) + READ_AHEAD_BYTES);
}

} // namespace pelko
