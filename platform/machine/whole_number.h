// A whole number written alone: digits only (a "-" in front for signed
// types), nothing before or after them, and within the type's range.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

template <typename T>
bool ParseWhole(std::string_view text, T* value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}
