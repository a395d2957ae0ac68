#pragma once
// Passes in blocks over the pass threads. The order-keeping filter: every block writes the
// entries it keeps at its own start in the output, then the blocks' kept entries are moved
// together in block order, so the result is the one a single front-to-back pass gives.

#include "core/lottery.h"
#include "core/pass_threads.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace pelko {

// Entries per block: a block's input and output fit the second-level cache, and a full list
// makes about 125 blocks, so two or more threads share the work evenly and the stop flag and
// the progress are seen every few hundred microseconds.
inline constexpr std::size_t PASS_BLOCK = std::size_t{1} << 16;

// Copies a block's entries to their place in a list: stores that bypass the cache, as the
// list is far larger than the cache and is not read again by this pass (ordinary stores
// would first read every line they write). Ordered before the caller's next atomic store.
inline void PlaceEntries(TComb* to, const TComb* from, std::size_t count) {
    std::size_t bytes = count * sizeof(TComb);
    auto* d = reinterpret_cast<std::uint8_t*>(to);
    const auto* s = reinterpret_cast<const std::uint8_t*>(from);
#if defined(__x86_64__)
    constexpr std::size_t SMALL = 4096;
    if (bytes >= SMALL) {
        const std::size_t head = (16 - (reinterpret_cast<std::uintptr_t>(d) & 15)) & 15;
        std::memcpy(d, s, head);
        d += head, s += head, bytes -= head;
        std::size_t i = 0;
        for (; i + 64 <= bytes; i += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 32));
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + i), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + i + 48), e);
        }
        std::memcpy(d + i, s + i, bytes - i);
        _mm_sfence();
        return;
    }
#endif
    std::memcpy(d, s, bytes);
}

// About a hundred microseconds of waiting for the block before to be placed, spinning.
inline constexpr int PLACE_SPINS = 2000;

inline void SpinPause() {
#if defined(__x86_64__)
    _mm_pause();
#endif
}

// keep(worker, in, n, out) copies the entries of in[0 .. n) it keeps to out, in order, and
// returns how many. `out` has room for `count` entries and does not overlap `in`. done(n) is
// told on the calling thread how many entries are finished. Returns the entries kept.
//
// Each block is kept into its thread's scratch, then copied to its place in `out` as soon as
// the block before it is in place: blocks are taken in order, so the wait is short, and the
// copies run on every thread instead of one moving everything at the end.
template <class Keep, class Done>
std::size_t FilterInBlocks(TPassThreads& threads, const TComb* in, std::size_t count, TComb* out,
                           Keep&& keep, Done&& done) {
    constexpr std::size_t GIVEN_UP = static_cast<std::size_t>(-1);
    const std::size_t blocks = BlockCount(count, PASS_BLOCK);
    std::atomic<std::size_t> placed{0}; // blocks in place, or GIVEN_UP after a failure
    std::size_t total = 0;              // entries in place; written by the block being placed
    // A failure anywhere lets the blocks waiting for their turn go: the pool skips the rest.
    const auto giveUp = [&placed] {
        placed.store(GIVEN_UP, std::memory_order_release);
        placed.notify_all();
    };
    threads.Run(
        blocks,
        [&](std::size_t block, unsigned worker) {
            thread_local std::vector<TComb> scratch;
            const std::size_t begin = block * PASS_BLOCK;
            const std::size_t n = std::min(PASS_BLOCK, count - begin);
            std::size_t kept = 0;
            try {
                scratch.resize(PASS_BLOCK);
                kept = keep(worker, in + begin, n, scratch.data());
            } catch (...) {
                giveUp();
                throw;
            }
            // The block before is mostly moments from its place: spin a while before sleeping,
            // as a sleeping thread takes tens of microseconds to wake on a virtual machine.
            for (int spin = 0; spin < PLACE_SPINS && placed.load(std::memory_order_acquire) != block; ++spin)
                SpinPause();
            for (std::size_t now = placed.load(std::memory_order_acquire); now != block;
                 now = placed.load(std::memory_order_acquire)) {
                if (now == GIVEN_UP)
                    return;
                placed.wait(now, std::memory_order_acquire);
            }
            PlaceEntries(out + total, scratch.data(), kept);
            total += kept;
            placed.store(block + 1, std::memory_order_release);
            placed.notify_all();
        },
        [&](std::size_t finished) {
            try {
                done(std::min(count, finished * PASS_BLOCK));
            } catch (...) {
                giveUp();
                throw;
            }
        });
    return total;
}

// Copies count entries, the blocks shared by the threads.
inline void CopyInBlocks(TPassThreads& threads, const TComb* from, std::size_t count, TComb* to) {
    threads.Run(BlockCount(count, PASS_BLOCK), [&](std::size_t block, unsigned) {
        const std::size_t begin = block * PASS_BLOCK;
        PlaceEntries(to + begin, from + begin, std::min(PASS_BLOCK, count - begin));
    });
}

} // namespace pelko
