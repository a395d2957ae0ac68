#pragma once
// A token bucket per key (an identity or a client address): each key may spend `perMinute`
// requests at once and earns them back evenly over a minute. In memory only: a restart
// forgives everybody, which is harmless for a limit meant to stop floods.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelko::service {

class TRateLimiter {
  public:
    using TClock = std::chrono::steady_clock;

    // perMinute 0: no limit.
    explicit TRateLimiter(int perMinute);

    // Takes one token from every key when each has one; otherwise takes none and is false.
    bool Allow(const std::vector<std::string>& keys, TClock::time_point now = TClock::now());

  private:
    struct TBucket {
        double Tokens = 0;
        TClock::time_point Updated;
    };
    double Refill(TBucket& bucket, TClock::time_point now) const;
    void Prune(TClock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, TBucket> buckets_;
    TClock::time_point lastPrune_;
};

} // namespace pelko::service
