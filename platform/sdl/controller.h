// The game controllers plugged in, before the game started or while it
// runs: SDL's GameController events turned into presses and commands,
// with the repeat of a held direction woken by a timer, so that a wait
// for a key sees it in time.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_timer.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/host/controller_input.h"

class Controllers {
 public:
  explicit Controllers(const ControllerSettings& settings) : settings_(settings) {}
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Starts SDL's controller support; those already plugged in arrive as
  // events. Without it (or when turned off) no controller counts.
  void Start();

  // Handles the event if it is a controller's (or the repeat timer's);
  // false for any other event.
  bool Handle(const SDL_Event& event, PadEffects* effects);

  // Settings changed while the game runs (the options screen): turned on
  // or off, another dead zone, other buttons.
  void Reconfigure(const ControllerSettings& settings);
  // Whether any controller is open, whose events SDL must look for.
  bool AnyOpen() const { return !pads_.empty(); }

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  struct Pad {
    std::unique_ptr<SDL_GameController, ControllerCloser> device;
    PadInput input;
  };

  void Add(int deviceIndex);
  void ArmRepeatTimer();
  static Uint32 WakeForRepeat(Uint32 interval, void* eventType);

  ControllerSettings settings_;
  bool started_ = false;
  Uint32 repeatEvent_ = static_cast<Uint32>(-1);
  SDL_TimerID timer_ = 0;
  std::int64_t timerForMs_ = -1;
  int digit_ = 1;  // the chosen digit, the same for every controller
  std::map<SDL_JoystickID, Pad> pads_;
};
