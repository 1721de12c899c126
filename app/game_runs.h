// The runs of the game that the command line asks for, each from its
// options to its exit code, by the steps every run takes (game_run.h): the
// keys, the files named on the command line, the per-user folder, the data
// a recording names, the machine with the run's front end, the game, and
// the machine's end.
#pragma once

#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"

// On the virtual clock, without a window or sound.
int RunHeadless(Options options);
// Headless, the picture and the sound made into a video file; a video that
// could not be written fails the run, whatever the game's end, and one
// stopped at the --until asked for is a success.
int RunVideo(Options options);
// In the window, with the settings file under the command line (args):
// the file made once the run has started, and told the window's size at
// the end. A recording given with --replay is watched with the replay
// player.
int RunInWindow(const std::vector<std::string>& args, Options options);
