/*
 * Tests the thread pool that runs a numbered set of blocks, and the order-keeping block filter
 * built on it. The pool tests check four things: each block index runs exactly once, a worker
 * index stays below Count() and is never in use by two calls at once, progress never goes back and
 * ends at the block count, and a thrown job reaches the caller while the pool can still run again.
 * The filter tests compare threaded results with one front-to-back loop, and check that a failing
 * block or progress callback ends the pass with its exception.
 */
#include "core/block_filter.h"
#include "core/pass_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <vector>

namespace pelko {
namespace {

TEST(PassThreads, EveryBlockRunsOnceUnderAWorkerOfThePool) {
    for (const unsigned threads : {1u, 2u, 4u}) {
        TPassThreads pool(threads);
        ASSERT_EQ(pool.Count(), threads);
        // Zero blocks must return without calling the job, and lastDone then stays 0 whether or
        // not progress is called. A thousand blocks is far more than the workers, so each worker
        // index takes many blocks.
        for (const std::size_t blocks : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
            std::vector<std::atomic<int>> runs(blocks);
            std::vector<std::atomic<int>> busy(threads);
            std::atomic<bool> sharedWorker{false};
            std::size_t lastDone = 0;
            pool.Run(
                blocks,
                [&](std::size_t block, unsigned worker) {
                    ASSERT_LT(worker, threads);
                    // fetch_add returns the count before the increment, so a nonzero value means
                    // another call under this worker index has not yet decremented it.
                    if (busy[worker].fetch_add(1) != 0) sharedWorker = true;
                    ++runs[block];
                    --busy[worker];
                },
                [&](std::size_t done) {
                    // Progress reports a count of finished blocks; equal reports are allowed, a
                    // smaller one is not.
                    EXPECT_GE(done, lastDone);
                    lastDone = done;
                });
            for (std::size_t b = 0; b < blocks; ++b)
                EXPECT_EQ(runs[b], 1) << threads << " threads, block " << b;
            EXPECT_FALSE(sharedWorker);
            EXPECT_EQ(lastDone, blocks);
        }
    }
}

TEST(PassThreads, AJobsFailureReachesTheCallerAndThePoolStaysUsable) {
    TPassThreads pool(2);
    EXPECT_THROW(pool.Run(100,
                          [](std::size_t block, unsigned) {
                              // Block 37 fails while the other blocks are spread over both
                              // workers, so Run must carry the exception to the calling thread.
                              if (block == 37) throw std::runtime_error("block 37");
                          }),
                 std::runtime_error);
    std::atomic<std::size_t> sum{0};
    // The sum of 0 to 99 is 99 * 100 / 2 = 4950, which shows every block of the second run ran
    // after the failure.
    pool.Run(100, [&](std::size_t block, unsigned) { sum += block; });
    EXPECT_EQ(sum, 4950u);
}

// The order-keeping filter gives what one front-to-back pass gives, whatever the threads and
// wherever the list ends against the blocks.
TEST(PassThreads, BlockFilterKeepsTheOrderOfASinglePass) {
    std::mt19937 random(7);
    // One entry is a lone short block; PASS_BLOCK - 1 and PASS_BLOCK + 1 end just before and just
    // after a block boundary; 3 * PASS_BLOCK + 7 gives full blocks and a short tail.
    for (const std::size_t count : {std::size_t{1}, PASS_BLOCK - 1, PASS_BLOCK + 1, 3 * PASS_BLOCK + 7}) {
        std::vector<TComb> in(count);
        for (TComb& c : in)
            for (auto& n : c.N)
                n = static_cast<std::uint8_t>(random() % 46);
        auto keeps = [](const TComb& c) { return (c[0] + c[5]) % 3 != 0; };
        std::vector<TComb> expected;
        for (const TComb& c : in)
            if (keeps(c)) expected.push_back(c);
        for (const unsigned threads : {1u, 2u, 3u}) {
            TPassThreads pool(threads);
            std::vector<TComb> out(count);
            // Each block call writes the kept entries of its own slice to its own output and
            // returns how many it kept. The result must equal the single pass, so the blocks'
            // outputs must be joined in block order whichever thread finishes first.
            const std::size_t kept = FilterInBlocks(
                pool, in.data(), count, out.data(),
                [&](unsigned, const TComb* from, std::size_t n, TComb* to) {
                    std::size_t k = 0;
                    for (std::size_t i = 0; i < n; ++i)
                        if (keeps(from[i])) to[k++] = from[i];
                    return k;
                },
                [](std::size_t) {});
            // out was sized for keeping everything, so it is cut to the count actually kept.
            out.resize(kept);
            EXPECT_EQ(out, expected) << count << " entries, " << threads << " threads";
        }
    }
}

// A block that fails, or progress that fails, ends the pass with the failure: the blocks
// after it, waiting for their turn to be placed, do not wait for ever.
TEST(PassThreads, AFailedBlockFilterEndsWithoutHanging) {
    // Twenty blocks on three workers leave many blocks still queued behind the one that fails.
    std::vector<TComb> in(20 * PASS_BLOCK), out(in.size());
    for (const bool inProgress : {false, true}) {
        TPassThreads pool(3);
        std::atomic<int> calls{0};
        EXPECT_THROW(FilterInBlocks(
                         pool, in.data(), in.size(), out.data(),
                         [&](unsigned, const TComb*, std::size_t n, TComb*) -> std::size_t {
                             // The call counter is shared across threads, so which block throws is
                             // not fixed, only that the third call does.
                             if (!inProgress && ++calls == 3) throw std::runtime_error("block");
                             return n;
                         },
                         [&](std::size_t done) {
                             if (inProgress && done > 4 * PASS_BLOCK) throw std::runtime_error("stop");
                         }),
                     std::runtime_error);
    }
}

} // namespace
} // namespace pelko
