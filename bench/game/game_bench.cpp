// Whole games played headless in the process, from the help pages to the
// replay question: the cost of the rules, the drawing and the machine.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/state.h"
#include "game/driver.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

namespace fs = std::filesystem;

// Skill 9, the player walking to and fro until the monsters have him.
const char* GameKeys =
    "0 ESC\n"
    "400 9\n"
    "1000 RIGHT RIGHT DOWN DOWN LEFT LEFT UP UP\n"
    "2000 RIGHT RIGHT DOWN DOWN LEFT LEFT UP UP\n"
    "3000 ESC\n"
    "900000 n\n";

// The trace is kept in memory, as a test run keeps it.
void WholeGame(benchmark::State& state) {
  ScratchFolder scratch("bench");
  scratch.CopyIn(FLONKARD_DATA, {"flonkard.ini", "board.dat", "figures.dat"});
  InFolder inside(scratch.Folder());
  std::int64_t gameMs = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    ResetGameState();
    ResetHeadlessMachine(seed++);
    ScriptKeys(GameKeys);
    try {
      RunGame("");
    } catch (const ProgramEnd& end) {
      benchmark::DoNotOptimize(end.code);
    }
    gameMs += VirtualNowMs();
  }
  state.counters["game_time_per_real_time"] =
      benchmark::Counter(static_cast<double>(gameMs) / 1000.0, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
