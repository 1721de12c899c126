// A run of the game, made ready step by step before its machine starts:
// the one way every front end's run is set up (the window's, the video's
// and the headless one's in game_runs.cpp, the page's in web_main.cpp).
// The steps, in order: the keys, the files (each front end's own: the
// command line's names, the per-user folder, the page's stored folder),
// the data a recording names, the machine with the run's front end, the
// game, and the machine's end. Each step's refusal is the exit code to end
// with, its line said.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/keys_script.h"
#include "app/options.h"
#include "game/driver.h"
#include "platform/machine/runtime.h"

// What a run plays from the program's start: the game, or another program
// over the same machine (the editor of the data files).
using GameProgram = void (*)(std::string_view iniArgument);

struct GameRun {
  explicit GameRun(Options given) : options(std::move(given)) {}

  Options options;
  GameProgram program = &RunGame;
  KeysScript script;
  std::string keysFile;    // --keys headless, --replay in a front end
  std::string data;        // the data the run plays with, as a recording names it
  std::string userFolder;  // where the window game plays from, when not here
  // The recording goes to a score server: it names its data, as one
  // written with --record does.
  bool sendsRecording = false;
  // FIFOs and devices among the outputs, opened while the run was checked,
  // so that their readers' streams go on until the run's own are closed.
  std::vector<std::unique_ptr<std::FILE, int (*)(std::FILE*)>> heldOutputs;
};

using Refusal = std::optional<int>;

// Says what is wrong with the command line; the exit code for it.
int CommandLineError(const std::string& message);

// The keys file or the recording, read.
Refusal KeysRefused(GameRun* run);
// A recording names the data it was played with (and the folder it was
// read in, when given as the player reads it), and plays on no other; a
// run that records names its own.
Refusal DataRefused(GameRun* run, std::string_view folder);
// The machine every run of the game has; its front end is the run's.
MachineSetup SetupOf(GameRun* run);
Refusal MachineRefused(MachineSetup setup);

// A recording given with --replay is watched with the replay player.
bool Watching(const GameRun& run);
// The run's program played through, no recording watched (for a program
// without the replay player: the page's live one); the machine's end and
// its exit code.
int PlayProgramThrough(const GameRun& run);
// The run's program played through, or the recording watched (the replay
// player plays the game again from its start for every jump); the
// machine's end and its exit code.
int PlayThrough(const GameRun& run);
