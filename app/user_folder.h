// Where the game keeps its files when started from a folder without them:
// a per-user folder (the XDG data home), filled from the shipped data.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/system_folders.h"

// The shipped data beside an installed program (BINDIR/../share/flonkard),
// or empty when there is none (a build tree).
std::string ShippedDataFolder();

// The build tree's copy of the shipped data, beside the program the build
// makes, or empty when there is none (an installed program).
std::string BuildTreeDataFolder();

// Creates folder if need be and copies into it every shipped file it does
// not have yet, remembering what it copied. A file still as copied is
// replaced when the shipped one has changed (a newer release); a file the
// player changed, or one of unknown origin, is never touched. The
// high-score file is copied only into a folder that never had one: it is
// never replaced, and one that was there and is lost stays missing, so
// that the game says so. False with a reason on failure.
bool FillUserFolder(const std::string& shipped, const std::string& folder, std::string* why);

// A shipped file that filling a folder copies in.
struct ShippedCopy {
  std::string name;
  std::string bytes;
};
// The shipped files FillUserFolder(shipped, folder) would copy, in its
// order; nothing is made or changed (a folder not there yet would be
// given every one).
std::vector<ShippedCopy> CopiesToFill(const std::string& shipped, const std::string& folder);

// Whether the game plays in the current folder even where it may play from
// the per-user one: an initialisation file is named on the command line,
// or the current folder holds one of the game's own files (the default
// initialisation, board or figures file).
bool PlaysInCurrentFolder(const std::string& iniArgument);

// The window, a watched recording, a video and the data check play from the
// per-user folder unless PlaysInCurrentFolder: this makes it the current
// folder and returns it, filled from the shipped data beside an installed
// program or the build tree's copy, or as filled before. A failure is
// reported on standard error and play goes on here; empty when it plays
// here. A headless run never comes here: it plays in the current folder,
// installed or not, as every recording and test expects.
std::string EnterUserFolder(const std::string& iniArgument);

// Whether the game would play from the per-user folder; if so, look(folder)
// is called with the current folder and the data files the game reads as
// that folder will give them once EnterUserFolder has filled it (the
// shipped files it would copy held in memory; a folder not made yet is the
// shipped data itself), then both are put back. Nothing is made or
// changed, so that a run refused for what it would find there leaves the
// folder as it was.
bool LookIntoUserFolder(const std::string& iniArgument,
                        const std::function<void(const std::string& folder)>& look);
