/*
 * Turns keys, buttons and presses on the bar into a pause, a speed or a pending jump, and builds
 * the overlay from the same state. Pause and speed go to the session at once, while a jump is only
 * stored and the game woken, until JumpIfAsked makes it.
 */
#include "platform/host/watching_mode.h"

#include "platform/machine/watching.h"

namespace {

// How long the overlay stays after a request or the mouse.
constexpr std::int64_t OverlayShownUs = 3'000'000;

}  // namespace

bool WatchingMode::TakeKey(std::string_view keyName, bool ctrlOrAlt) {
  if (ctrlOrAlt) return false;
  const ReplayCommand command = ReplayCommandOfKey(keyName);
  if (command == ReplayCommand::None) return false;
  Apply(command);
  return true;
}

bool WatchingMode::TakeButton(std::string_view buttonName) {
  const ReplayCommand command = ReplayCommandOfButton(buttonName);
  if (command == ReplayCommand::None) return false;
  Apply(command);
  return true;
}

void WatchingMode::Apply(ReplayCommand command) {
  if (command == ReplayCommand::None) return;
  // The session holds the real pause, so it is read afresh before a command works from it.
  state_.paused = session_.IsPaused();
  const std::optional<std::int64_t> jump =
      ApplyReplayCommand(command, CurrentMoment(), WatchedTimeline(), &state_);
  // A command without a jump leaves one still pending; a newer jump replaces it.
  if (jump) jumpTo_ = jump;
  Touched();
  session_.FollowReplay(state_.paused, ReplaySpeedQuarters[state_.speed]);
  session_.Actions().WakeGame();
}

void WatchingMode::PressBar(double fraction) {
  jumpTo_ = MomentOnBar(fraction, WatchedTimeline());
  session_.Actions().WakeGame();
}

void WatchingMode::Touched() {
  // Counted from the latest touch, not added up: touches at 10 s and 12 s keep the overlay until
  // 15 s.
  overlayUntilUs_ = session_.ClockUs() + OverlayShownUs;
}

void WatchingMode::JumpIfAsked() {
  if (!jumpTo_) return;
  const std::int64_t to = *jumpTo_;
  // Cleared first, because RequestJump may leave by throwing and the same jump would otherwise be
  // asked for again.
  jumpTo_.reset();
  RequestJump(to);
}

ReplayOverlay WatchingMode::Overlay(bool always) {
  const WatchedMoment moment = CurrentMoment();
  const ReplayTimeline& timeline = WatchedTimeline();
  state_.paused = session_.IsPaused();
  ReplayOverlay overlay;
  overlay.shown = always || state_.paused || session_.HoldingEnd() || state_.help ||
                  session_.ClockUs() < overlayUntilUs_;
  if (!overlay.shown) return overlay;
  overlay.status = ReplayStatusLine(moment, timeline, state_);
  overlay.progress = ReplayProgress(moment, timeline);
  // Marks go through the same function as the progress, so both share one scale.
  for (std::int64_t level : timeline.levels)
    overlay.marks.push_back(ReplayProgress({level, 0, 0, false}, timeline));
  if (state_.help) {
    overlay.help = ReplayHelpLines();
    overlay.help.insert(overlay.help.end(), extraHelp_.begin(), extraHelp_.end());
  }
  return overlay;
}

std::string WatchingMode::TitleMoment() const {
  return state_.paused ? ReplayClock(CurrentMoment().nowMs) : "";
}
