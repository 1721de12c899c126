// The page's gamepads and its touch direction pad, read by the shared
// controller input (platform/host/controller_input.h) as the window reads
// its controllers: the script passes the browser's raw events, and the
// presses, commands and the chosen digit come out here. Kept apart from
// the page so that a table of cases checks it natively.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/host/controller_input.h"

// The button of the browser's standard gamepad mapping at index, or none.
std::optional<int> PadButtonOfStandardIndex(int index);

class PageControllers {
 public:
  PageControllers();

  // Pad number pad (the browser's index) pressed or let go the button at
  // index of the standard mapping.
  void Button(int pad, int index, bool down, std::int64_t nowMs, PadEffects* effects);
  // Its left stick, each axis -1..1, y growing downwards.
  void Stick(int pad, double x, double y, std::int64_t nowMs, PadEffects* effects);
  // Unplugged: what it held lets go.
  void Gone(int pad);
  // A finger on the touch pad at x, y (-1..1 from its middle, y growing
  // downwards), or lifted (down false); the way it points now.
  PadDirection Touch(bool down, double x, double y, std::int64_t nowMs, PadEffects* effects);
  // The repeats of held directions due by now.
  void Tick(std::int64_t nowMs, PadEffects* effects);

 private:
  PadInput& Pad(int pad);

  int digit_ = 1;  // shared by every pad, as in the window
  std::map<int, PadInput> pads_;
  PadInput touch_;
};
