// Where an installed game keeps its files: without an initialisation file
// named on the command line or present in the current folder, it plays from
// a per-user folder (the XDG data home), filled from the shipped data.
#pragma once

#include <string>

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

// When the game should play from the per-user folder, makes it the current
// folder and returns it. That is when no initialisation file is named or in
// the current folder, and the program is installed; or, anywhere (the
// window game), wherever the program lives, filled from the build tree's
// copy of the shipped data or as filled before. A failure is reported on
// standard error and play goes on here; empty when it plays here.
std::string EnterUserFolderIfInstalled(const std::string& iniArgument, bool anywhere = false);
