// One press as the keyboard buffer holds it: a single byte, or an extended
// key's 0 followed by its scan code.
#pragma once

#include <cstdint>

struct KeyPress {
  std::uint8_t bytes[2];
  std::uint8_t length;  // 1 or 2
};
