// The PC's timer, which makes the speaker's tone: it divides its own rate
// by a whole number, so a tone is only ever near the frequency asked for.
#pragma once

#include <algorithm>
#include <cmath>

constexpr int PitTickRateHz = 1193182;

// The frequency the PC timer really makes when asked for hz (above 0).
inline double PitFrequency(double hz) {
  const double divisor = std::clamp(std::round(PitTickRateHz / hz), 1.0, 65536.0);
  return PitTickRateHz / divisor;
}
