#include "platform/host/editing_mode.h"

void EditingMode::Press(int x, int y, bool right, bool shift) {
  held_ = right;
  lastX_ = x;
  lastY_ = y;
  session_.Point({x, y, right, false, shift});
}

void EditingMode::Move(int x, int y, bool shift) {
  // A move within the pixel handed over last changes nothing.
  if (!held_ || (x == lastX_ && y == lastY_)) return;
  lastX_ = x;
  lastY_ = y;
  session_.Point({x, y, *held_, true, shift});
}
