/*
 * Keeps a token bucket per key in a map under one mutex. Allow refills each named bucket by the
 * time passed and spends a token from all of them only when every one holds a whole token; full
 * buckets are pruned from time to time.
 */
#include "rate_limiter.h"

#include <algorithm>

namespace pelko::service {

namespace {

// Full buckets are forgotten now and then, so a stream of one-off keys cannot grow the map.
constexpr auto PRUNE_EVERY = std::chrono::seconds(60);

} // namespace

TRateLimiter::TRateLimiter(int perMinute) : perMinute_(perMinute), lastPrune_(TClock::now()) {}

double TRateLimiter::Refill(TBucket& bucket, TClock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.Updated).count();
    // Refill is linear and capped: with perMinute 30, an empty bucket gains 5 tokens in 10 seconds
    // and never holds more than 30.
    bucket.Tokens = std::min<double>(perMinute_, bucket.Tokens + seconds * perMinute_ / 60.0);
    bucket.Updated = now;
    return bucket.Tokens;
}

bool TRateLimiter::Allow(const std::vector<std::string>& keys, TClock::time_point now) {
    if (perMinute_ <= 0) return true;
    const std::lock_guard lock(mutex_);
    if (now - lastPrune_ >= PRUNE_EVERY) Prune(now);
    std::vector<TBucket*> buckets;
    for (const std::string& key : keys) {
        auto [at, added] = buckets_.try_emplace(key, TBucket{double(perMinute_), now});
        if (Refill(at->second, now) < 1) return false;
        buckets.push_back(&at->second);
    }
    for (TBucket* bucket : buckets)
        bucket->Tokens -= 1;
    return true;
}

void TRateLimiter::Prune(TClock::time_point now) {
    lastPrune_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        // A full bucket behaves just like a fresh one, so dropping it loses nothing.
        if (Refill(it->second, now) >= perMinute_)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

} // namespace pelko::service
