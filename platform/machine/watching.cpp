#include "platform/machine/watching.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/machine.h"
#include "platform/machine/headless_frontend.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"

namespace {

ReplayTimeline timeline;
bool ended = false;
std::function<GameStanding()> gameStanding;
std::function<void()> breather;

struct Jump {
  std::int64_t toMs;
};

// Stops a catching-up run once it has arrived, for CatchUpTo.
struct Arrived {};

// Stands in for the front end while a run catches up on its own.
class ArrivalStops final : public HeadlessFrontend {
 public:
  void Jumped() override { throw Arrived{}; }
  void ClockRuns(std::int64_t, std::int64_t) override {
    if (breather) breather();
  }
};

std::unique_ptr<Frontend> StopOnArrival() {
  return std::make_unique<ArrivalStops>();
}

// The time stamp of a trace line when its event is word, else -1.
std::int64_t EventTime(std::string_view line, std::string_view word) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return -1;
  const std::string_view rest = line.substr(blank + 1);
  if (!rest.starts_with(word) || rest.size() <= word.size() || rest[word.size()] != ' ') return -1;
  return std::stoll(std::string(line.substr(0, blank)));
}

// One run from the start, caught up without the front end to catchUpTo.
void RunFrom(std::int64_t catchUpTo, const std::function<void()>& runGame) {
  StartRunAgain();
  Machine.catchUpTo = catchUpTo;
  runGame();
}

// One whole run of the recording, headless, to its end: the game's own, or
// where the recording runs out while the game waits for a key. A keys file
// made by hand may run out where the game goes on by itself (the title's
// animation after a lone Escape): its end is then where a headless run of
// it stops, or measuring it would never end.
ReplayTimeline MeasureTimeline(const std::function<void()>& runGame) {
  ReplayTimeline measured;
  const auto sink = Machine.traceSink;
  Machine.traceSink = [&measured, &sink](std::string_view line) {
    if (const std::int64_t t = EventTime(line, "turn"); t >= 0) measured.turns.push_back(t);
    if (const std::int64_t t = EventTime(line, "level"); t >= 0) measured.levels.push_back(t);
    if (sink) sink(line);
  };
  std::unique_ptr<Frontend> frontend = std::move(Machine.frontend);
  Machine.frontend = StopOnArrival();
  const bool watching = Machine.watching;
  Machine.watching = true;
  const std::int64_t stop = DefaultUntilMs(Machine.script);
  try {
    RunFrom(stop, runGame);
  } catch (const ProgramEnd&) {
  } catch (const Arrived&) {
  }
  measured.endMs = std::min(Machine.now, stop);
  Machine.watching = watching;
  Machine.catchUpTo = -1;
  Machine.displayOpen = false;
  Machine.frontend = std::move(frontend);
  Machine.traceSink = sink;
  return measured;
}

std::int64_t JumpTarget(std::int64_t ms) {
  return std::clamp<std::int64_t>(ms, 0, timeline.endMs);
}

}  // namespace

ReplayTimeline TimeRecording(const std::function<void()>& runGame) {
  return MeasureTimeline(runGame);
}

void CatchUpTo(std::int64_t ms, const std::function<void()>& runGame) {
  std::unique_ptr<Frontend> frontend = std::move(Machine.frontend);
  Machine.frontend = StopOnArrival();
  Machine.watching = true;
  try {
    RunFrom(ms, runGame);
  } catch (const ProgramEnd&) {
  } catch (const Arrived&) {
  }
  Machine.watching = false;
  Machine.catchUpTo = -1;
  Machine.frontend = std::move(frontend);
}

int WatchRecording(const std::function<void()>& runGame,
                   const std::function<GameStanding()>& standing) {
  gameStanding = standing;
  timeline = MeasureTimeline(runGame);
  Machine.watching = true;
  Machine.consoleQuiet = true;  // the start-up's words were said once, by the first run
  std::int64_t target = 0;
  bool jumped = false;
  int code = ExitDone;
  for (;;) {
    ended = false;
    try {
      RunFrom(target, runGame);
    } catch (const Jump& jump) {
      target = JumpTarget(jump.toMs);
      jumped = true;
      continue;
    } catch (const ProgramEnd& end) {
      code = end.code;
      if ((!jumped && !Machine.frontend->HoldsEveryEnd()) || end.windowClosed || Machine.liveQuit ||
          Machine.liveBreak)
        break;
    }
    // The game's end, after the viewer took a hand: its last picture stands
    // until the viewer jumps back into it or leaves.
    if (Machine.catchUpTo >= 0) ArriveAtJump();
    ended = true;
    try {
      Machine.frontend->WaitWhileEnded();
      // Left by Ctrl+C (or Ctrl+Break): it ends the player as it ends the
      // game, whatever the recording's own end was.
      if (Machine.liveBreak) code = ExitBreak;
    } catch (const Jump& jump) {
      target = JumpTarget(jump.toMs);
      continue;
    } catch (const ProgramEnd& end) {
      if (!end.windowClosed) code = end.code;
    }
    break;
  }
  Machine.watching = false;
  Machine.consoleQuiet = false;
  return code;
}

void SetCatchUpBreather(std::function<void()> breathe) {
  breather = std::move(breathe);
}

const ReplayTimeline& WatchedTimeline() {
  return timeline;
}

WatchedMoment CurrentMoment() {
  const GameStanding now = gameStanding ? gameStanding() : GameStanding{};
  const bool ranOut = Machine.catchUpTo < 0 && Machine.nextKey >= Machine.script.size();
  return {Machine.inWait ? Machine.waitFromMs : Machine.now, now.level, now.score, ended || ranOut};
}

void RequestJump(std::int64_t ms) {
  throw Jump{ms};
}
