#include "platform/web/page_controllers.h"

#include <algorithm>
#include <cmath>

namespace {

// The browser's standard mapping, by index: A B X Y, the shoulders, the
// triggers, Back, Start, the sticks' presses, the D-pad, the guide button.
constexpr int StandardButtons[] = {
    PadA,      PadB,        PadX,        PadY,         PadLeftShoulder, PadRightShoulder,
    -1,        -1,          PadBack,     PadStart,     PadLeftStick,    PadRightStick,
    PadDpadUp, PadDpadDown, PadDpadLeft, PadDpadRight, PadGuide,
};

// The touch pad's middle, as a share of its half-width, points nowhere:
// a finger wanders more than a stick.
constexpr int TouchDeadZonePercent = 25;

ControllerSettings TouchSettings() {
  ControllerSettings settings;
  settings.deadZonePercent = TouchDeadZonePercent;
  return settings;
}

int Axis(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

}  // namespace

std::optional<int> PadButtonOfStandardIndex(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(StandardButtons))) return std::nullopt;
  const int button = StandardButtons[index];
  if (button < 0) return std::nullopt;
  return button;
}

PageControllers::PageControllers() : touch_(TouchSettings(), &digit_) {}

PadInput& PageControllers::Pad(int pad) {
  return pads_.try_emplace(pad, ControllerSettings{}, &digit_).first->second;
}

void PageControllers::Button(int pad, int index, bool down, std::int64_t nowMs,
                             PadEffects* effects) {
  const std::optional<int> button = PadButtonOfStandardIndex(index);
  if (!button) return;
  if (down)
    Pad(pad).ButtonDown(*button, nowMs, effects);
  else
    Pad(pad).ButtonUp(*button, nowMs);
}

void PageControllers::Stick(int pad, double x, double y, std::int64_t nowMs, PadEffects* effects) {
  Pad(pad).StickAt(Axis(x), Axis(y), nowMs, effects);
}

void PageControllers::Gone(int pad) {
  pads_.erase(pad);
}

PadDirection PageControllers::Touch(bool down, double x, double y, std::int64_t nowMs,
                                    PadEffects* effects) {
  if (!down) x = y = 0;
  touch_.StickAt(Axis(x), Axis(y), nowMs, effects);
  return StickDirection(Axis(x), Axis(y), TouchDeadZonePercent);
}

void PageControllers::Tick(std::int64_t nowMs, PadEffects* effects) {
  for (auto& [pad, input] : pads_) input.RepeatIfDue(nowMs, effects);
  touch_.RepeatIfDue(nowMs, effects);
}
