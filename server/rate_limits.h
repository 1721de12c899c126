// How often one address, or one player, may ask: a bucket of requests
// that fills again at a steady rate; an empty bucket is answered 429.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class RateLimits {
 public:
  // perMinute 0: no limit. The bucket holds a minute's worth.
  explicit RateLimits(int perMinute) : perMinute_(perMinute) {}

  // Whether who may ask now; the seconds to wait in *retryAfter when not.
  bool Allow(const std::string& who, int* retryAfter);
  bool Allow(const std::string& who, int* retryAfter, std::chrono::steady_clock::time_point now);

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point at;
  };
  int perMinute_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};
