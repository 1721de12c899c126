// The editor on the game's own screen and keyboard: the board drawn as the
// play screen draws it with a cursor to paint with, the figures blown up,
// the settings as rows, and the data check's lines, one page each. It runs
// on the machine the game runs on, so it plays in the window, on the page
// and headless from a keys file alike.
#pragma once

#include <string_view>

// Edits the data the game would read for iniArgument (as for its command
// line) until the player leaves; asks first when changes are unsaved.
void RunEditScreen(std::string_view iniArgument);
