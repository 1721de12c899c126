// A file's size limit as a message gives it: "4 MiB", or bytes when it is
// no whole number of mebibytes.
#pragma once

#include <cstddef>
#include <string>

inline std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  return bytes % MiB == 0 ? std::to_string(bytes / MiB) + " MiB" : std::to_string(bytes) + " bytes";
}
