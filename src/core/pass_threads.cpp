/*
 * Runs a counted set of blocks on a fixed pool in which the calling thread works as worker 0 and
 * the jthreads as workers 1..count_-1. Run publishes a pass under mutex_ and bumps generation_.
 * Each worker waits for a generation it has not seen yet, draws block numbers from the shared
 * atomic next_ until they run out, and then decrements busyWorkers_. Run returns only after that
 * count reaches zero.
 */
#include "core/pass_threads.h"

#include "core/config.h"

#include <algorithm>

namespace pelko {

unsigned TPassThreads::Cores() {
    // hardware_concurrency may report 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

TPassThreads::TPassThreads(unsigned threads)
    : count_(std::clamp(threads == 0 ? Cores() : threads, 1u, MAX_PASS_THREADS)) {
    threads_.reserve(count_ - 1);
    for (unsigned worker = 1; worker < count_; ++worker)
        threads_.emplace_back([this, worker](std::stop_token stop) { Work(stop, worker); });
}

TPassThreads::~TPassThreads() {
    for (std::jthread& thread : threads_)
        thread.request_stop();
    wake_.notify_all();
    threads_.clear(); // joins before the members they use go
}

void TPassThreads::Run(std::size_t blocks, const TBlockJob& job, const TBlocksDone& done) {
    if (blocks == 0)
        return;
    if (count_ == 1 || blocks == 1) {
        for (std::size_t block = 0; block < blocks; ++block) {
            job(block, 0);
            if (done)
                done(block + 1);
        }
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        blocks_ = blocks;
        next_ = 0;
        done_ = 0;
        failed_ = false;
        failure_ = nullptr;
        busyWorkers_ = count_ - 1;
        // busyWorkers_ counts every worker because each one wakes once per generation and checks
        // out even when no block is left for it.
        ++generation_;
    }
    wake_.notify_all();
    TakeBlocks(0, done);
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return busyWorkers_ == 0; });
        job_ = nullptr;
    }
    if (failure_)
        std::rethrow_exception(failure_);
    if (done)
        done(done_.load());
}

void TPassThreads::Work(std::stop_token stop, unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [&] { return generation_ != seen; }))
                return;
            seen = generation_;
        }
        TakeBlocks(worker, {});
        const std::lock_guard lock(mutex_);
        if (--busyWorkers_ == 0)
            finished_.notify_one();
    }
}

void TPassThreads::TakeBlocks(unsigned worker, const TBlocksDone& done) {
    for (;;) {
        // fetch_add hands each index to exactly one thread; an index drawn past blocks_ ends that
        // thread's loop.
        const std::size_t block = next_.fetch_add(1);
        if (block >= blocks_ || failed_.load(std::memory_order_relaxed))
            return;
        try {
            (*job_)(block, worker);
            const std::size_t finished = done_.fetch_add(1) + 1;
            if (done)
                done(finished);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
            failed_ = true;
        }
    }
}

} // namespace pelko
