// What one of the page's programs plays. The page's script starts a live
// game in the live program (flonkard.js), which it loads with the page,
// the editor and the share links of mazes in the editing one
// (flonkard-edit.js), and every other run in the full one
// (flonkard-full.js): a recording in the replay player, a keys file at full
// speed; each loaded the first time a run needs it. All are built from the
// same sources and differ in their entry alone (web_live.cpp, web_edit.cpp
// or web_full.cpp), which names what its program holds; what a program
// never names is left out of it, so that the page is quick to load for a
// game, and watching carries no editor.
#pragma once

#include <memory>

#include "app/game_run.h"
#include "platform/machine/frontend.h"

// What the run plays: the game, or for --edit the editor of the page's
// own data set, which the editing program holds (the others refuse it).
Refusal PageProgramRefused(GameRun* run);
// The run's keys file or recording read; refused by the live program,
// which plays neither.
Refusal PageKeysRefused(GameRun* run);
// The page's front end for the run: fullSpeed for a keys file on the
// virtual clock, else real time (with the replay player for a recording).
std::unique_ptr<Frontend> PageFrontendOf(const GameRun& run, bool fullSpeed);
// The run played through, or the recording watched; the machine's end and
// its exit code.
int PagePlayThrough(const GameRun& run);
