/*
 * Sounds timed tones, pads numbers into text and picks random cells counted from 1.
 */
#include "core/helpers.h"

#include <algorithm>

#include "core/machine.h"

void Tone(int hz, int ms) {
  if (Tracing()) TraceEvent("tone " + std::to_string(hz) + " " + std::to_string(ms));
  SpeakerOn(hz);
  WaitMs(ms);
  SpeakerOff();
}

std::string NumberText(long value, int width) {
  std::string digits = std::to_string(value);
  width = std::min(width, 9);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  // Keeps the leading nine characters, sign included: 1234567890 becomes 123456789.
  if (digits.size() > 9) digits.resize(9);
  return digits;
}

void DrawRandomCell(std::int16_t& x, std::int16_t& y) {
  // The column takes the first random number, the row the second; swapping them changes the cells
  // a given sequence yields.
  x = static_cast<std::int16_t>(1 + static_cast<int>(RandomCellColumns * RandomReal()));
  y = static_cast<std::int16_t>(1 + static_cast<int>(RandomCellRows * RandomReal()));
}
