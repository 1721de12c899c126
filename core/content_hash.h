#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// 64-bit FNV-1a as 16 hex digits: small, and enough to tell one version of
// a data file from another (the per-user folder's shipped files, the data a
// recording was played with).
inline std::string ContentHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
