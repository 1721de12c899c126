// The screen on the page's canvas: the colour indices turned into the
// palette's colours, only when something was drawn since the last time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/frontend.h"

class PagePicture {
 public:
  void Attach(const ScreenSource& screen) { source_ = &screen; }
  // Shows the screen if it changed; true if it did.
  bool ShowIfChanged();

 private:
  const ScreenSource* source_ = nullptr;
  std::uint64_t shownVersion_ = 0;
  bool shownOnce_ = false;
  std::vector<std::uint32_t> rgba_;
};
