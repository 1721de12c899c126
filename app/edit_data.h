// The editor of the data files as a program a run plays (--edit), in place
// of the game: its test play is the game itself, which comes back to the
// editor at the game's end.
#pragma once

#include "app/game_run.h"

// What the run plays: the game, or for --edit the editor.
GameProgram ProgramOf(const Options& options);
