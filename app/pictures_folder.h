// Where the window's screenshots go unless the settings name a folder: the
// player's pictures folder, as the desktop names it, and in it a folder of
// the game's own.
#pragma once

#include <string>
#include <string_view>

// $XDG_PICTURES_DIR/flonkard: the variable when set to an absolute folder,
// else the XDG_PICTURES_DIR line of user-dirs.dirs in $XDG_CONFIG_HOME (or
// ~/.config), else ~/Pictures/flonkard; empty without a home.
std::string PicturesFolder();

// The folder a user-dirs.dirs text names for XDG_PICTURES_DIR, "$HOME"
// replaced by home; empty when it names none.
std::string PicturesDirFromUserDirs(std::string_view text, const std::string& home);
