// One game controller's buttons and left stick turned into what the game
// and the front end get, apart from SDL's or the browser's events, so that
// every front end can share it and a table of cases checks it. Times are
// in milliseconds of any steady clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/settings.h"

// What a controller event did.
struct PadEffects {
  std::vector<KeyPress> presses;
  std::vector<FrontendCommand> commands;
  std::optional<int> digitChosen;  // the chosen digit changed to this
};

enum class PadDirection { None, Up, Down, Left, Right };

// Which way the stick leans, axes -32768..32767 with y growing downwards:
// none within the dead zone, else the axis leaning further.
PadDirection StickDirection(int x, int y, int deadZonePercent);

class PadInput {
 public:
  // digit is the chosen digit 1..9, which all controllers share, so that it
  // stays through a controller's unplugging.
  PadInput(const ControllerSettings& settings, int* digit) : settings_(settings), digit_(digit) {}

  void ButtonDown(int button, std::int64_t nowMs, PadEffects* effects);
  void ButtonUp(int button, std::int64_t nowMs);
  // axis 0 is the left stick's x, 1 its y.
  void StickMoved(int axis, int value, std::int64_t nowMs, PadEffects* effects);
  // Both axes at once, so that a lean that turns is never read half-way.
  void StickAt(int x, int y, std::int64_t nowMs, PadEffects* effects);
  // The repeat of a held direction, if one is due by now.
  void RepeatIfDue(std::int64_t nowMs, PadEffects* effects);
  std::optional<std::int64_t> NextRepeatMs() const;

 private:
  // The repeating comes from the D-pad button last pressed or the stick's
  // direction, whichever came last; it stops when that one lets go.
  struct Held {
    int button;  // the D-pad button whose action repeats
    bool fromStick;
    std::int64_t nextMs;
  };

  void Act(const PadAction& action, PadEffects* effects);
  void StartHolding(int button, bool fromStick, std::int64_t nowMs, PadEffects* effects);

  ControllerSettings settings_;
  int* digit_;
  int stickX_ = 0;
  int stickY_ = 0;
  PadDirection stickDirection_ = PadDirection::None;
  std::optional<Held> held_;
};
