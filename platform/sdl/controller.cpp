/*
 * Keeps the connected controllers, keyed by SDL's instance id, and passes button and left stick
 * events to the PadInput of the controller they came from. Handle takes nothing until Start has
 * succeeded. After the events that can change a pad it looks for the soonest repeat and arms a
 * single timer for it; the timer's callback only pushes a registered event, so the repeat itself
 * is made back in Handle.
 */
#include "platform/sdl/controller.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

Controllers::~Controllers() {
  if (timer_ != 0) SDL_RemoveTimer(timer_);
  // The devices must close while the subsystem still runs, so this comes before the quit.
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Controllers::Start() {
  if (started_ || !settings_.enabled) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  started_ = true;
  repeatEvent_ = SDL_RegisterEvents(1);
}

void Controllers::Reconfigure(const ControllerSettings& settings) {
  settings_ = settings;
  if (!settings_.enabled) {
    pads_.clear();
    return;
  }
  // A fresh PadInput forgets the held direction and the stick's position, so a repeat under way
  // ends; the device stays open.
  for (auto& [id, pad] : pads_) pad.input = PadInput(settings_, &digit_);
  if (!started_) {
    Start();
    // Those plugged in already arrive as events now.
  }
}

void Controllers::Add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A controller already open is skipped, so a second added event does not open it twice.
  if (id < 0 || pads_.contains(id)) return;
  SDL_GameController* device = SDL_GameControllerOpen(deviceIndex);
  if (!device) return;
  pads_.emplace(id, Pad{std::unique_ptr<SDL_GameController, ControllerCloser>(device),
                        PadInput(settings_, &digit_)});
}

bool Controllers::Handle(const SDL_Event& event, PadEffects* effects) {
  if (!started_ || !settings_.enabled) return false;
  const std::int64_t nowMs = static_cast<std::int64_t>(SDL_GetTicks64());
  const auto pad = [this](SDL_JoystickID id) -> PadInput* {
    const auto found = pads_.find(id);
    // Null for a controller that is not open, whose events are then dropped.
    return found == pads_.end() ? nullptr : &found->second.input;
  };
  if (event.type == repeatEvent_) {
    // This timer has fired and will not run again. Forgetting its time keeps ArmRepeatTimer from
    // taking it as still armed.
    timerForMs_ = -1;
    for (auto& [id, each] : pads_) each.input.RepeatIfDue(nowMs, effects);
  } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
    Add(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Here which is an instance id; in the added event it is a device index. Erasing the entry
    // closes the device.
    pads_.erase(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    if (PadInput* input = pad(event.cbutton.which)) {
      input->ButtonDown(event.cbutton.button, nowMs, effects);
    }
  } else if (event.type == SDL_CONTROLLERBUTTONUP) {
    if (PadInput* input = pad(event.cbutton.which)) input->ButtonUp(event.cbutton.button, nowMs);
  } else if (event.type == SDL_CONTROLLERAXISMOTION) {
    const int axis = event.caxis.axis;
    PadInput* input = pad(event.caxis.which);
    if (input && (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY)) {
      input->StickMoved(axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, event.caxis.value, nowMs,
                        effects);
    }
  } else {
    return event.type == SDL_CONTROLLERDEVICEREMAPPED || event.type == SDL_JOYDEVICEADDED ||
           event.type == SDL_JOYDEVICEREMOVED;
  }
  ArmRepeatTimer();
  return true;
}

// One timer for the earliest repeat of all controllers; its event wakes
// the window's wait like any other.
void Controllers::ArmRepeatTimer() {
  std::int64_t earliest = -1;
  for (const auto& [id, each] : pads_) {
    if (const auto next = each.input.NextRepeatMs()) {
      earliest = earliest < 0 ? *next : std::min(earliest, *next);
    }
  }
  // An unchanged time keeps the running timer; when no direction repeats both are -1.
  if (earliest == timerForMs_) return;
  if (timer_ != 0) SDL_RemoveTimer(timer_);
  timer_ = 0;
  timerForMs_ = earliest;
  if (earliest < 0) return;
  const std::int64_t nowMs = static_cast<std::int64_t>(SDL_GetTicks64());
  // A repeat may already be overdue: due at 1000 with the clock at 1010 gives -10, which as a
  // Uint32 would wait for weeks, so 1 ms is the least.
  const auto delayMs = static_cast<Uint32>(std::max<std::int64_t>(earliest - nowMs, 1));
  // The event's number itself rides in SDL's user pointer, so a timer that
  // fires as the controllers go away reads nothing of theirs.
  timer_ = SDL_AddTimer(delayMs, &Controllers::WakeForRepeat,
                        reinterpret_cast<void*>(  // NOLINT(performance-no-int-to-ptr)
                            static_cast<std::uintptr_t>(repeatEvent_)));
}

// SDL calls this on its timer thread, so it touches no pad and only pushes an event, which SDL
// allows from other threads.
Uint32 Controllers::WakeForRepeat(Uint32, void* eventType) {
  SDL_Event event{};
  event.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(eventType));
  SDL_PushEvent(&event);
  return 0;  // once; the next is armed when this one is handled
}
