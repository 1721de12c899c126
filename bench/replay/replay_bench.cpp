// A jump in a watched recording plays the game again from the start,
// headless, up to the jump's moment. The bench times a jump to the end of
// sessions a bot played (1, 2, 5 and 10 minutes), and the
// one whole run that measures a recording's levels and turns.
#include <benchmark/benchmark.h>

#include <map>

#include "core/state.h"
#include "game/driver.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/runtime.h"
#include "platform/machine/watching.h"
#include "support/bot_player.h"
#include "support/scratch.h"

namespace {

void PlayGame() {
  ResetGameState();
  RunGame("");
}

// A headless machine with the bot's session of that many minutes as its
// script; the session's recording is made once.
const KeysScript& Session(int minutes, int skill) {
  static std::map<std::pair<int, int>, KeysScript> sessions;
  KeysScript& script = sessions[{minutes, skill}];
  if (script.keys.empty()) {
    std::string error;
    ParseKeysFile(RecordBotSession(7, std::int64_t{minutes} * 60000, skill), "bot.keys", &script,
                  &error);
  }
  MachineSetup setup;
  setup.seed = script.seed.value_or(7);
  setup.script = script.keys;
  std::string why;
  StartMachine(std::move(setup), &why);
  return script;
}

void JumpToTheEnd(benchmark::State& state) {
  ScratchFolder scratch("replay");
  scratch.CopyIn(FLONKARD_DATA, {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"});
  InFolder inside(scratch.Folder());
  Session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const ReplayTimeline timeline = TimeRecording(PlayGame);
  for (auto _ : state) CatchUpTo(timeline.endMs, PlayGame);
  state.counters["game_s"] = static_cast<double>(timeline.endMs) / 1000.0;
  state.counters["turns"] = static_cast<double>(timeline.turns.size());
  state.counters["levels"] = static_cast<double>(timeline.levels.size());
  FinishMachine(0);
}

// The run that measures the timeline, with every trace line built.
void MeasureTheTimeline(benchmark::State& state) {
  ScratchFolder scratch("replay");
  scratch.CopyIn(FLONKARD_DATA, {"flonkard.ini", "board.dat", "figures.dat", "highscor.dat"});
  InFolder inside(scratch.Folder());
  Session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::int64_t endMs = 0;
  for (auto _ : state) endMs = TimeRecording(PlayGame).endMs;
  state.counters["game_s"] = static_cast<double>(endMs) / 1000.0;
  FinishMachine(0);
}

}  // namespace

// At skill 9 the bot's games are short and a session holds many; at skill
// 1 its first game outlasts ten minutes (half an hour).
BENCHMARK(JumpToTheEnd)
    ->ArgsProduct({{1, 2, 5, 10}, {9}})
    ->Args({10, 1})
    ->ArgNames({"minutes", "skill"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureTheTimeline)
    ->ArgsProduct({{10}, {1, 9}})
    ->ArgNames({"minutes", "skill"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
