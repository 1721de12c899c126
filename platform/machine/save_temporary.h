// The temporary a save writes before it takes the file's name: ".NAME.XXXXXX"
// beside NAME, XXXXXX six letters or digits, so that a save cut short leaves
// one the next save knows for its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

constexpr std::size_t SaveTemporaryUnique = 6;

inline bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + SaveTemporaryUnique + 2 || entry[0] != '.' ||
      entry.substr(1, base.size()) != base || entry[base.size() + 1] != '.')
    return false;
  return std::all_of(entry.end() - SaveTemporaryUnique, entry.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}
