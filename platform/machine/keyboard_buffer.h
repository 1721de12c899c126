// The PC's keyboard buffer: 15 presses; an extended key is one press whose
// scan code waits outside the count once its 0 has been read.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/machine/key_press.h"

class KeyboardBuffer {
 public:
  static constexpr std::size_t Capacity = 15;

  // False when the buffer was full and the press was dropped.
  bool Push(const KeyPress& press);
  bool HasByte() const { return pendingScan_.has_value() || !presses_.empty(); }
  // Only when HasByte().
  std::uint8_t Pop();
  // The presses not yet begun.
  const std::deque<KeyPress>& Presses() const { return presses_; }

 private:
  std::deque<KeyPress> presses_;
  std::optional<std::uint8_t> pendingScan_;
};
