#pragma once
// The threads that share a pass over a combination list. The list is cut into blocks and
// the threads take the next block in turn; the calling thread is one of them, and between
// its blocks it tells the progress. One pool belongs to a workspace and serves its passes
// one at a time; with one thread every block runs on the calling thread, in order.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pelko {

class TPassThreads {
  public:
    // job(block, worker): worker is 0 .. Count() - 1, and no two blocks run at once under
    // the same worker, so per-worker scratch needs no lock.
    using TBlockJob = std::function<void(std::size_t block, unsigned worker)>;
    // Told on the calling thread how many blocks are finished; may be called more than once
    // with the same number.
    using TBlocksDone = std::function<void(std::size_t done)>;

    // threads: how many take part, the caller included; 0 = one per core.
    explicit TPassThreads(unsigned threads = 0);
    ~TPassThreads();
    TPassThreads(const TPassThreads&) = delete;
    TPassThreads& operator=(const TPassThreads&) = delete;

    unsigned Count() const { return count_; }
    // The cores of the machine (at least 1).
    static unsigned Cores();

    // Runs job for every block 0 .. blocks - 1 and returns when all are done. The first
    // exception a job throws is rethrown here after the running blocks ended; the blocks
    // not started by then are skipped. Not reentrant: a job must not call Run.
    void Run(std::size_t blocks, const TBlockJob& job, const TBlocksDone& done = {});

  private:
    void Work(std::stop_token stop, unsigned worker);
    void TakeBlocks(unsigned worker, const TBlocksDone& done);

    unsigned count_ = 1;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable finished_;
    // The pass in progress.
    const TBlockJob* job_ = nullptr;
    std::size_t blocks_ = 0;
    std::uint64_t generation_ = 0;
    unsigned busyWorkers_ = 0;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_; // last: they start once the rest is in place
};

// Blocks of `blockSize` entries over `count` entries: the number of blocks, and the range
// of one.
inline std::size_t BlockCount(std::size_t count, std::size_t blockSize) {
    return (count + blockSize - 1) / blockSize;
}

} // namespace pelko
