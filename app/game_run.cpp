/*
 * Carries out the steps that the front ends' runs share, passing one GameRun from step to step.
 * KeysRefused must come first, since the data line, the seed and the keys are all taken from the
 * script it reads. A refusing step prints its reason and returns an exit code; nullopt means go
 * on.
 */
#include "app/game_run.h"

#include <cstdio>
#include <utility>

#include "app/recorded_data.h"
#include "core/machine.h"
#include "core/state.h"
#include "game/driver.h"
#include "platform/machine/program_end.h"
#include "platform/machine/watching.h"

namespace {

int PlayGame(const GameRun& run) {
  try {
    // A program ends either by returning, which gives ExitDone, or by throwing ProgramEnd from any
    // depth, whose code becomes the result.
    run.program(run.options.iniArgument);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return ExitDone;
}

int WatchGame(const Options& options) {
  return WatchRecording(
      [&options] {
        // The replay player may start the game many times in one process, so each start must clear
        // what the last one left in the game's globals.
        ResetGameState();
        RunGame(options.iniArgument);
      },
      [] {
        return GameStanding{Level, Score};
      });
}

}  // namespace

int CommandLineError(const std::string& message) {
  std::fprintf(stderr, "flonkard: %s\n", message.c_str());
  return ExitBadCommandLine;
}

Refusal KeysRefused(GameRun* run) {
  const Options& options = run->options;
  // With no file named the script keeps its defaults, and the run goes on without scripted keys.
  run->keysFile = options.headless ? options.keysFile : options.replayFile;
  std::string error;
  if (!run->keysFile.empty() && !LoadKeysScript(options.headless ? "--keys" : "--replay",
                                                run->keysFile, &run->script, &error))
    return CommandLineError(error);
  return std::nullopt;
}

Refusal DataRefused(GameRun* run, std::string_view folder) {
  const Options& options = run->options;
  std::string error;
  if (!RunDataLine(run->script.data, !options.recordFile.empty() || run->sendsRecording,
                   options.iniArgument, run->keysFile, folder, &run->data, &error)) {
    std::fprintf(stderr, "flonkard: %s\n", error.c_str());
    return ExitFailure;
  }
  return std::nullopt;
}

MachineSetup SetupOf(GameRun* run) {
  const Options& options = run->options;
  MachineSetup setup;
  setup.seed = RunSeed(options.seed, run->script);
  // The keys are moved out, so the default stop below is worked out from setup.script. A second
  // call on the same run would find no keys.
  setup.script = std::move(run->script.keys);
  if (options.headless) setup.untilMs = options.untilMs.value_or(DefaultUntilMs(setup.script));
  setup.traceFile = options.traceFile;
  setup.recordFile = options.recordFile;
  setup.recordedData = run->data;
  setup.shots = options.shots;
  return setup;
}

Refusal MachineRefused(MachineSetup setup) {
  std::string error;
  if (!StartMachine(std::move(setup), &error)) return CommandLineError(error);
  return std::nullopt;
}

bool Watching(const GameRun& run) {
  return !run.options.headless && !run.options.replayFile.empty();
}

int PlayProgramThrough(const GameRun& run) {
  return FinishMachine(PlayGame(run));
}

int PlayThrough(const GameRun& run) {
  return Watching(run) ? FinishMachine(WatchGame(run.options)) : PlayProgramThrough(run);
}
