/*
 * Turns key and button names into replay commands, applies them, and makes the texts and bar
 * position that show the replay. One table feeds both lookups and the help, so they cannot
 * disagree. ApplyReplayCommand changes the caller's ReplayState in place and returns a moment in
 * milliseconds when the replay has to jump, or nullopt when it stays where it is. The jump itself
 * is left to the caller.
 */
#include "platform/host/replay_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Built at the first call and kept until the program ends, so the span from ReplayControls stays
// valid. The lookups take the first match, so a name listed twice would reach only the earlier
// control.
const std::vector<ReplayControl>& Controls() {
  static const std::vector<ReplayControl> controls = {
      {ReplayCommand::PauseOrGoOn, {"Space", "K", "Pause", "F9"}, {"a", "start"}, "pause, go on"},
      {ReplayCommand::Slower, {"-", "Keypad -"}, {"x"}, "slower (down to 1/4x)"},
      {ReplayCommand::Faster, {"=", "+", "Keypad +"}, {"y"}, "faster (up to 16x)"},
      {ReplayCommand::NormalSpeed, {"Backspace", "1"}, {}, "normal speed"},
      {ReplayCommand::Back5, {"Left", "J"}, {"dpleft"}, "back 5 s"},
      {ReplayCommand::Forward5, {"Right", "L"}, {"dpright"}, "on 5 s"},
      {ReplayCommand::Back30, {"Down"}, {"dpdown"}, "back 30 s"},
      {ReplayCommand::Forward30, {"Up"}, {"dpup"}, "on 30 s"},
      {ReplayCommand::LevelStart, {"PageUp"}, {"leftshoulder"}, "start of the level"},
      {ReplayCommand::NextLevel, {"PageDown"}, {"rightshoulder"}, "next level"},
      {ReplayCommand::StepTurn, {"."}, {"b"}, "one turn on, paused"},
      {ReplayCommand::StepBack, {","}, {}, "one turn back, paused"},
      {ReplayCommand::ToStart, {"Home"}, {}, "the start"},
      {ReplayCommand::ToEnd, {"End"}, {}, "the end"},
      {ReplayCommand::Help, {"H", "F1"}, {"back"}, "this help"},
  };
  return controls;
}

// The last of the moments before `before`, or `otherwise`.
std::int64_t LastBefore(const std::vector<std::int64_t>& moments, std::int64_t before,
                        std::int64_t otherwise) {
  // The moments must be in ascending order. lower_bound stops at the first one not below `before`,
  // so the one in front of it is strictly earlier.
  auto it = std::lower_bound(moments.begin(), moments.end(), before);
  return it == moments.begin() ? otherwise : *std::prev(it);
}

// The first of the moments after `after`, or `otherwise`.
std::int64_t FirstAfter(const std::vector<std::int64_t>& moments, std::int64_t after,
                        std::int64_t otherwise) {
  // Strictly after, so that repeating a step from a moment in the list moves on instead of finding
  // the same one again.
  auto it = std::upper_bound(moments.begin(), moments.end(), after);
  return it == moments.end() ? otherwise : *it;
}

// A level's start within this long of it counts as the level before's.
constexpr std::int64_t LevelGraceMs = 1000;

std::string SpeedText(int index) {
  // The index is not checked, so it must lie inside ReplaySpeedQuarters. From 4 quarters up the
  // division drops any remainder: 8 gives "2x".
  const int quarters = ReplaySpeedQuarters[index];
  if (quarters >= 4) return std::to_string(quarters / 4) + "x";
  return quarters == 2 ? "1/2x" : "1/4x";
}

}  // namespace

std::span<const ReplayControl> ReplayControls() {
  return Controls();
}

ReplayCommand ReplayCommandOfKey(std::string_view keyName) {
  // Names must match the table's spelling exactly, case included.
  for (const ReplayControl& control : Controls())
    if (std::find(control.keys.begin(), control.keys.end(), keyName) != control.keys.end())
      return control.command;
  return ReplayCommand::None;
}

ReplayCommand ReplayCommandOfButton(std::string_view buttonName) {
  for (const ReplayControl& control : Controls())
    if (std::find(control.buttons.begin(), control.buttons.end(), buttonName) !=
        control.buttons.end())
      return control.command;
  return ReplayCommand::None;
}

std::vector<std::string> ReplayHelpLines() {
  std::vector<std::string> lines;
  for (const ReplayControl& control : Controls()) {
    std::string line;
    for (std::string_view key : control.keys) line += (line.empty() ? "" : " ") + std::string(key);
    std::string buttons;
    for (std::string_view button : control.buttons)
      buttons += (buttons.empty() ? "" : " ") + std::string(button);
    if (!buttons.empty()) line += " / pad " + buttons;
    // Fills up to column 34 so that the descriptions line up, with at least two spaces after a
    // longer list. "Left J / pad dpleft" is 19 characters and gets 15 spaces.
    line.resize(std::max<std::size_t>(line.size() + 2, 34), ' ');
    lines.push_back(line + std::string(control.what));
  }
  // The mouse has no entry in the table, so its line is added by hand.
  lines.emplace_back("mouse on the bar                  jump there");
  return lines;
}

std::optional<std::int64_t> ApplyReplayCommand(ReplayCommand command, const WatchedMoment& moment,
                                               const ReplayTimeline& timeline, ReplayState* state) {
  const std::int64_t now = moment.nowMs;
  const std::int64_t end = timeline.endMs;
  switch (command) {
    case ReplayCommand::PauseOrGoOn:
      // At the end there is nothing to go on with, so the same control plays the recording again
      // from 0.
      if (moment.ended) {
        state->paused = false;
        return 0;
      }
      state->paused = !state->paused;
      return std::nullopt;
    case ReplayCommand::Slower:
      // The speed is an index into ReplaySpeedQuarters, not a factor; both ends hold instead of
      // wrapping round.
      state->speed = std::max(state->speed - 1, 0);
      return std::nullopt;
    case ReplayCommand::Faster:
      state->speed = std::min<int>(state->speed + 1, std::size(ReplaySpeedQuarters) - 1);
      return std::nullopt;
    case ReplayCommand::NormalSpeed:
      state->speed = NormalSpeedIndex;
      return std::nullopt;
    case ReplayCommand::Back5:
      return std::max<std::int64_t>(now - 5000, 0);
    case ReplayCommand::Forward5:
      return std::min(now + 5000, end);
    case ReplayCommand::Back30:
      return std::max<std::int64_t>(now - 30000, 0);
    case ReplayCommand::Forward30:
      return std::min(now + 30000, end);
    case ReplayCommand::LevelStart:
      // The grace lets a second press soon after a level's start reach the level before. With a
      // level starting at 60000, a press at 60400 looks before 59401 and goes further back, while
      // one at 61000 looks before 60001 and finds 60000. Before the first level it goes to 0.
      return LastBefore(timeline.levels, now - LevelGraceMs + 1, 0);
    case ReplayCommand::NextLevel:
      // In the last level there is no later start, so this jumps to the end.
      return FirstAfter(timeline.levels, now, end);
    case ReplayCommand::StepTurn:
      // A step pauses the replay even if it was playing, so that it stands at the turn it jumps
      // to.
      state->paused = true;
      return FirstAfter(timeline.turns, now, end);
    case ReplayCommand::StepBack:
      state->paused = true;
      return LastBefore(timeline.turns, now, 0);
    case ReplayCommand::ToStart:
      return 0;
    case ReplayCommand::ToEnd:
      return end;
    case ReplayCommand::Help:
      state->help = !state->help;
      return std::nullopt;
    case ReplayCommand::None:
      break;
  }
  return std::nullopt;
}

std::int64_t MomentOnBar(double fraction, const ReplayTimeline& timeline) {
  // A fraction outside 0 to 1 goes to the nearer end. endMs must not be negative, as the clamp
  // below needs its bounds in order.
  const double along = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(timeline.endMs);
  return std::clamp<std::int64_t>(std::llround(along), 0, timeline.endMs);
}

std::string ReplayClock(std::int64_t ms) {
  // Negative times show as zero. 3723004 ms is 3723 s, 62 min and 1 h, written "1:02:03.004";
  // under an hour the hours are left out, so 65250 gives "1:05.250".
  ms = std::max<std::int64_t>(ms, 0);
  const long long seconds = ms / 1000, minutes = seconds / 60, hours = minutes / 60;
  char text[48];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", hours, minutes % 60, seconds % 60,
                  static_cast<long long>(ms % 1000));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", minutes, seconds % 60,
                  static_cast<long long>(ms % 1000));
  return text;
}

std::string ReplayStatusLine(const WatchedMoment& moment, const ReplayTimeline& timeline,
                             const ReplayState& state) {
  std::string line = ReplayClock(moment.nowMs) + " / " + ReplayClock(timeline.endMs);
  // A level of 0 or less is left out of the line.
  if (moment.level > 0) line += "   level " + std::to_string(moment.level);
  line += "   score " + std::to_string(moment.score) + "   " + SpeedText(state.speed);
  // The end takes precedence over a pause, so the line shows one of the two words at most.
  if (moment.ended)
    line += "   end";
  else if (state.paused)
    line += "   paused";
  return line;
}

double ReplayProgress(const WatchedMoment& moment, const ReplayTimeline& timeline) {
  // A recording without length shows a full bar, which also avoids dividing by zero.
  if (timeline.endMs <= 0) return 1.0;
  return std::clamp(static_cast<double>(moment.nowMs) / static_cast<double>(timeline.endMs), 0.0,
                    1.0);
}
