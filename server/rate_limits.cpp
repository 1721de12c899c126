/*
 * Keeps a token bucket for each caller: a call first tops the bucket up for the time since the
 * last one, then takes a token or is refused. One mutex covers the whole step, so threads can
 * share the object.
 */
#include "server/rate_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// Full buckets are forgotten once there are this many, so that a flood of
// addresses cannot fill the server's memory.
constexpr std::size_t MostBuckets = 100000;

}  // namespace

bool RateLimits::Allow(const std::string& who, int* retryAfter) {
  return Allow(who, retryAfter, std::chrono::steady_clock::now());
}

bool RateLimits::Allow(const std::string& who, int* retryAfter,
                       std::chrono::steady_clock::time_point now) {
  if (perMinute_ <= 0) return true;
  const double capacity = perMinute_;
  const double perSecond = capacity / 60.0;
  const std::lock_guard lock(mutex_);
  auto found = buckets_.find(who);
  if (found == buckets_.end()) {
    if (buckets_.size() >= MostBuckets) {
      // A bucket that would be full by now behaves just like a new one, so dropping it changes no
      // answer.
      std::erase_if(buckets_, [&](const auto& entry) {
        const std::chrono::duration<double> idle = now - entry.second.at;
        return entry.second.tokens + idle.count() * perSecond >= capacity;
      });
    }
    found = buckets_.emplace(who, Bucket{capacity, now}).first;
  }
  Bucket& bucket = found->second;
  const std::chrono::duration<double> passed = now - bucket.at;
  bucket.tokens = std::min(capacity, bucket.tokens + passed.count() * perSecond);
  bucket.at = now;
  // At 30 a minute a bucket gains 0.5 tokens a second, so with 0.25 left the wait is ceil(0.75 /
  // 0.5) = 2 seconds.
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return true;
  }
  *retryAfter = static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond));
  return false;
}
