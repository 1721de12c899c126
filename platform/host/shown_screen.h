// The EGA screen as a front end last showed it. The game redraws much that
// does not change (the score after every step, a wall it bumps into): the
// parts it drew are cut down here to the pixels that differ from what is
// shown, so that a frame of play that changed nothing costs no present.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/changed_region.h"

class ShownScreen {
 public:
  // The screen is shown whole, as it is now.
  void ShowWhole(const std::uint8_t* pixels);
  // The part of drawn (a part of the screen drawn into) whose pixels now
  // differ from those shown, as the smallest rectangle around them, which
  // is then taken as shown; empty when none differ. Before anything was
  // shown, the whole of drawn.
  ScreenRect ShowChanged(const std::uint8_t* pixels, ScreenRect drawn);

 private:
  std::vector<std::uint8_t> shown_;  // ScreenWidth * ScreenHeight, or none yet
};
