/*
 * Queues presses in order and hands them out byte by byte, an extended key over two calls to Pop.
 */
#include "platform/machine/keyboard_buffer.h"

bool KeyboardBuffer::Push(const KeyPress& press) {
  if (presses_.size() >= Capacity) return false;
  presses_.push_back(press);
  return true;
}

std::uint8_t KeyboardBuffer::Pop() {
  // The waiting scan code goes out before any newer press, so a pair is never split.
  if (pendingScan_) {
    std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  KeyPress press = presses_.front();
  presses_.pop_front();
  if (press.length == 2) pendingScan_ = press.bytes[1];
  return press.bytes[0];
}
