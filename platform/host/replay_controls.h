// The replay player's controls, the same in the window and on the page:
// what each key and controller button asks, what a request does to the
// speed and the pause, and where a jump goes. None of it reaches the game;
// a jump plays it again from the start (platform/machine/watching.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/watching.h"

enum class ReplayCommand {
  None,
  PauseOrGoOn,
  Slower,
  Faster,
  NormalSpeed,
  Back5,
  Forward5,
  Back30,
  Forward30,
  LevelStart,  // of this level, or of the one before in its first second
  NextLevel,
  StepTurn,  // one turn on, paused
  StepBack,  // one turn back, paused
  ToStart,
  ToEnd,
  Help,
};

// One line of the help: the keys (as SDL names them), the controller
// buttons (as SDL names them), and what they do.
struct ReplayControl {
  ReplayCommand command;
  std::vector<std::string_view> keys;
  std::vector<std::string_view> buttons;
  std::string_view what;
};
std::span<const ReplayControl> ReplayControls();

ReplayCommand ReplayCommandOfKey(std::string_view keyName);
ReplayCommand ReplayCommandOfButton(std::string_view buttonName);

// The help's lines, "KEYS / BUTTONS  what", for the overlay.
std::vector<std::string> ReplayHelpLines();

// Speeds from a quarter to sixteen times real time, in quarters.
constexpr int ReplaySpeedQuarters[] = {1, 2, 4, 8, 16, 32, 64};
constexpr int NormalSpeedIndex = 2;

struct ReplayState {
  bool paused = false;
  int speed = NormalSpeedIndex;  // into ReplaySpeedQuarters
  bool help = false;
};

// What a command does: the state changed in place, and the moment to jump
// to, if it asks for a jump. A jump while the recording is over pauses
// nothing; pausing at the end starts again from the start.
std::optional<std::int64_t> ApplyReplayCommand(ReplayCommand command, const WatchedMoment& moment,
                                               const ReplayTimeline& timeline, ReplayState* state);

// The moment at a fraction (0..1) of the progress bar.
std::int64_t MomentOnBar(double fraction, const ReplayTimeline& timeline);

// "1:05.250" for 65250 ms; hours as "1:02:03.000".
std::string ReplayClock(std::int64_t ms);
// The overlay's line: "1:05.250 / 10:00.000   level 2   score 1234   2x   paused".
std::string ReplayStatusLine(const WatchedMoment& moment, const ReplayTimeline& timeline,
                             const ReplayState& state);
// How far along the recording the moment is, 0..1.
double ReplayProgress(const WatchedMoment& moment, const ReplayTimeline& timeline);
