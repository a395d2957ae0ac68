#pragma once
// Passes in blocks over the pass threads. The order-keeping filter: every block writes the
// entries it keeps at its own start in the output, then the blocks' kept entries are moved
// together in block order, so the result is the one a single front-to-back pass gives.

#include "core/lottery.h"
#include "core/pass_threads.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace pelko {

// Entries per block: a block's input and output fit the second-level cache, and a full list
// makes about 125 blocks, so two or more threads share the work evenly and the stop flag and
// the progress are seen every few hundred microseconds.
inline constexpr std::size_t PASS_BLOCK = std::size_t{1} << 16;

// keep(worker, in, n, out) copies the entries of in[0 .. n) it keeps to out, in order, and
// returns how many. `out` has room for `count` entries and does not overlap `in`. done(n) is
// told on the calling thread how many entries are finished. Returns the entries kept.
template <class Keep, class Done>
std::size_t FilterInBlocks(TPassThreads& threads, const TComb* in, std::size_t count, TComb* out,
                           Keep&& keep, Done&& done) {
    const std::size_t blocks = BlockCount(count, PASS_BLOCK);
    std::vector<std::size_t> kept(blocks, 0);
    threads.Run(
        blocks,
        [&](std::size_t block, unsigned worker) {
            const std::size_t begin = block * PASS_BLOCK;
            const std::size_t n = std::min(PASS_BLOCK, count - begin);
            kept[block] = keep(worker, in + begin, n, out + begin);
        },
        [&](std::size_t finished) { done(std::min(count, finished * PASS_BLOCK)); });
    std::size_t total = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t begin = block * PASS_BLOCK;
        if (total != begin && kept[block] > 0)
            std::memmove(out + total, out + begin, kept[block] * sizeof(TComb));
        total += kept[block];
    }
    return total;
}

// Copies count entries, the blocks shared by the threads.
inline void CopyInBlocks(TPassThreads& threads, const TComb* from, std::size_t count, TComb* to) {
    threads.Run(BlockCount(count, PASS_BLOCK), [&](std::size_t block, unsigned) {
        const std::size_t begin = block * PASS_BLOCK;
        std::memcpy(to + begin, from + begin, std::min(PASS_BLOCK, count - begin) * sizeof(TComb));
    });
}

} // namespace pelko
