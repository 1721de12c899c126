/*
 * Turns a controller's button and stick events into presses, commands and digit changes, appended
 * to the caller's PadEffects. A stick lean is mapped to the matching D-pad button, so both run the
 * same action from settings_ and start the same repeat through StartHolding. The two share one
 * held_, so a new direction from either replaces the one repeating. The repeat has no timer here:
 * the caller looks in with RepeatIfDue, and NextRepeatMs tells when that is worth doing.
 */
#include "platform/host/controller_input.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int StickTravel = 32767;

bool IsDirectionButton(int button) {
  return button == PadDpadUp || button == PadDpadDown || button == PadDpadLeft ||
         button == PadDpadRight;
}

// None gives -1, which must not reach the button table; StickAt tests for None first.
int ButtonOf(PadDirection direction) {
  switch (direction) {
    case PadDirection::Up:
      return PadDpadUp;
    case PadDirection::Down:
      return PadDpadDown;
    case PadDirection::Left:
      return PadDpadLeft;
    case PadDirection::Right:
      return PadDpadRight;
    case PadDirection::None:
      break;
  }
  return -1;
}

}  // namespace

PadDirection StickDirection(int x, int y, int deadZonePercent) {
  const long long deadZone = static_cast<long long>(StickTravel) * deadZonePercent / 100;
  const long long ax = std::llabs(x), ay = std::llabs(y);
  // Comparing squares makes the dead zone a circle. Both axes at -32768 sum to 2^31, one more than
  // a 32-bit int holds, hence long long.
  if (ax * ax + ay * ay <= deadZone * deadZone) return PadDirection::None;
  if (ax > ay) return x > 0 ? PadDirection::Right : PadDirection::Left;
  return y > 0 ? PadDirection::Down : PadDirection::Up;
}

void PadInput::Act(const PadAction& action, PadEffects* effects) {
  switch (action.kind) {
    case PadActionKind::Press:
      effects->presses.push_back(action.press);
      break;
    case PadActionKind::Command:
      effects->commands.push_back(action.command);
      break;
    case PadActionKind::TypeDigit:
      effects->presses.push_back({{static_cast<std::uint8_t>('0' + *digit_), 0}, 1});
      break;
    // Both steps wrap within 1..9: up from 9 gives 9 % 9 + 1 = 1, down from 1 gives (1 + 7) % 9 +
    // 1 = 9.
    case PadActionKind::DigitUp:
      *digit_ = *digit_ % 9 + 1;
      effects->digitChosen = *digit_;
      break;
    case PadActionKind::DigitDown:
      *digit_ = (*digit_ + 7) % 9 + 1;
      effects->digitChosen = *digit_;
      break;
    case PadActionKind::Nothing:
      break;
  }
}

void PadInput::StartHolding(int button, bool fromStick, std::int64_t nowMs, PadEffects* effects) {
  Act(settings_.buttons[static_cast<std::size_t>(button)], effects);
  held_ = Held{button, fromStick, nowMs + settings_.repeatDelayMs};
}

void PadInput::ButtonDown(int button, std::int64_t nowMs, PadEffects* effects) {
  if (button < 0 || button >= PadButtonCount) return;
  if (IsDirectionButton(button)) {
    StartHolding(button, false, nowMs, effects);
  } else {
    Act(settings_.buttons[static_cast<std::size_t>(button)], effects);
  }
}

void PadInput::ButtonUp(int button, std::int64_t) {
  // Letting go of a direction that a later one has replaced leaves the later one repeating.
  if (held_ && !held_->fromStick && held_->button == button) held_.reset();
}

void PadInput::StickMoved(int axis, int value, std::int64_t nowMs, PadEffects* effects) {
  StickAt(axis == 0 ? value : stickX_, axis == 0 ? stickY_ : value, nowMs, effects);
}

void PadInput::StickAt(int x, int y, std::int64_t nowMs, PadEffects* effects) {
  stickX_ = x;
  stickY_ = y;
  const PadDirection direction = StickDirection(stickX_, stickY_, settings_.deadZonePercent);
  // Movement within one direction neither presses again nor restarts the repeat delay.
  if (direction == stickDirection_) return;
  stickDirection_ = direction;
  if (held_ && held_->fromStick) held_.reset();
  if (direction != PadDirection::None) StartHolding(ButtonOf(direction), true, nowMs, effects);
}

void PadInput::RepeatIfDue(std::int64_t nowMs, PadEffects* effects) {
  // A rate of 0 turns repeating off, and stopping here also keeps it out of the division below.
  if (!held_ || nowMs < held_->nextMs || settings_.repeatPerSecond <= 0) return;
  Act(settings_.buttons[static_cast<std::size_t>(held_->button)], effects);
  // A late look gives one repeat, not a burst to catch up.
  const std::int64_t periodMs = std::max(1000 / settings_.repeatPerSecond, 1);
  held_->nextMs += periodMs;
  // With a period of 125 ms and a repeat due at 500, a look at 510 sets the next to 625, but a
  // look at 700 sets it to 825.
  if (held_->nextMs <= nowMs) held_->nextMs = nowMs + periodMs;
}

std::optional<std::int64_t> PadInput::NextRepeatMs() const {
  if (!held_ || settings_.repeatPerSecond <= 0) return std::nullopt;
  return held_->nextMs;
}
