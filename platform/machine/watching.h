// Watching a recording in a front end, with jumps to any moment of it. A
// jump plays the game again from the start, headless (no front end, the
// clock leaping), up to the moment, where the front end takes over: the
// game's state there is exactly that of the recorded run, and its picture
// that of a headless shot at the moment.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// What a whole run of the recording showed, for the progress bar and the
// jumps by level and by turn.
struct ReplayTimeline {
  std::int64_t endMs = 0;            // the game's end, or its wait for a key the recording lacks
  std::vector<std::int64_t> levels;  // when each level began, in order
  std::vector<std::int64_t> turns;   // when each turn began, in order
};

// Where the watched game stands, for the overlay.
struct WatchedMoment {
  std::int64_t nowMs = 0;
  int level = 0;
  unsigned score = 0;
  // The recording has no more: run out while the game waits for a key
  // (which the window's keys may now answer), or the game over.
  bool ended = false;
};

// The level and the score where the game stands, as the game keeps them.
struct GameStanding {
  int level = 0;
  unsigned score = 0;
};

// Plays the recording the machine was started with (its script) in the
// front end, from the start, until the viewer leaves. runGame plays the
// game from the program's start, its state put back as at the start first;
// it ends by throwing, as the game does. standing reads the game's level
// and score for the overlay. The files the game writes (the high scores)
// are left as they are on disk, so that every run reads what the first one
// read. Watched straight through, the recording ends the program as it
// ended the game (its exit code, its last trace line); after a jump, its
// end waits for the viewer, to jump back or leave. Returns the exit code:
// the game's own at its end, 0 when the window is closed before, 255 for
// Ctrl-Break.
int WatchRecording(const std::function<void()>& runGame,
                   const std::function<GameStanding()>& standing);

// Measures the timeline of the recording alone, headless, for a bench:
// one whole run from the start. The machine must have been started with
// the recording.
ReplayTimeline TimeRecording(const std::function<void()>& runGame);
// Plays the recording headless from the start up to ms, as a jump does,
// and stops there; for a bench and tests.
void CatchUpTo(std::int64_t ms, const std::function<void()>& runGame);

// Called at every wait of a run that catches up without the front end
// (the timeline's measure, a bench's catching up): a front end that must
// not hold its thread for the whole run (the page's tab) takes its turn
// there now and then. Nothing when not given.
void SetCatchUpBreather(std::function<void()> breathe);

// For the front end while it shows a watched recording.
const ReplayTimeline& WatchedTimeline();
WatchedMoment CurrentMoment();
// Jumps to ms (clamped to the recording): the game is played again up to
// there. Thrown out of the front end's wait, through the game.
[[noreturn]] void RequestJump(std::int64_t ms);
