// The folders the operating system gives the game: where the running
// program is, and where a player's own files belong.
#pragma once

#include <string>

// The folder of the running program; empty when it cannot be known.
std::string ProgramFolder();
// The per-user game folder: $XDG_DATA_HOME/flonkard or
// ~/.local/share/flonkard; on Windows %LOCALAPPDATA%\flonkard. Empty
// without a home.
std::string UserGameFolder();
// The folder of the settings file: $XDG_CONFIG_HOME/flonkard or
// ~/.config/flonkard; on Windows %APPDATA%\flonkard. Empty without a home.
std::string UserSettingsFolder();
// The player's home folder, which "~/" in the settings names; empty when
// unknown.
std::string HomeFolder();
// Makes folder the current folder; false when it cannot.
bool EnterFolder(const std::string& folder);
