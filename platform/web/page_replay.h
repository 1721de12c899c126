// The replay player's own on the page: the page's keys by SDL's names,
// and the overlay that the page's script shows over the picture, never in
// a screenshot. The controls, the jumps (asked from the browser's events,
// thrown from the game's next look at its wait) and the overlay's model
// are the window's (platform/host/watching_mode.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/host/replay_overlay.h"

// The name SDL gives the key the browser reports (its key and code), so
// that the page's keys are the window's: "Space", "Left", "Keypad +", "K".
std::string SdlKeyName(std::string_view key, std::string_view code);

// The overlay as the page's script shows it over the picture: sent when it
// changed, with a word at the recording's end.
class PageReplayShown {
 public:
  void Show(ReplayOverlay overlay, bool ended);

 private:
  ReplayOverlay shown_;
};
