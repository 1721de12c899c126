// The replay player on the page: the window's controls (platform/host/
// replay_controls.h) by the page's keys, its buttons and its progress
// bar, and the overlay that the page's script shows over the picture,
// never in a screenshot. A request comes in from the browser's events
// while the game waits; a jump it asks for is thrown from the game's next
// look at its wait, as a jump must be.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/replay_controls.h"
#include "platform/host/replay_overlay.h"

// The name SDL gives the key the browser reports (its key and code), so
// that the page's keys are the window's: "Space", "Left", "Keypad +", "K".
std::string SdlKeyName(std::string_view key, std::string_view code);

class PageReplay {
 public:
  // Whether the page watches a recording at all.
  void Watch() { watching_ = true; }
  bool Watching() const { return watching_; }

  // A key of the player's, taken and applied; false for any other key (or
  // with Ctrl, Alt or Meta held, which keep the page's meaning).
  bool HandleKey(const EmscriptenKeyboardEvent& event, bool paused);
  // A request by the page's buttons, as a key of the window names it.
  void HandleKeyName(std::string_view sdlName, bool paused);
  // A controller button by its settings name; false if it asks nothing.
  bool HandleButtonName(std::string_view name, bool paused);
  // A press on the progress bar at fraction 0..1 of it.
  void HandleBar(double fraction);

  // What the requests made of the pause, for the front end to follow.
  bool WantsPause() const { return state_.paused; }
  int SpeedQuarters() const { return ReplaySpeedQuarters[state_.speed]; }
  // Throws the jump asked for, if any; from the game's waits only.
  void JumpIfAsked();

  // Sends the overlay to the page when it changed; ended while the game's
  // end stands waiting for the viewer.
  void Show(bool ended);

 private:
  void Apply(ReplayCommand command, bool paused);

  bool watching_ = false;
  ReplayState state_;
  std::optional<std::int64_t> jumpTo_;
  ReplayOverlay shown_;
};
