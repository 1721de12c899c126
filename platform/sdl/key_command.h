// What a key of the window asks for: a press for the game, Ctrl-Break, or
// one of the window's own commands.
#pragma once

enum class KeyCommand {
  Nothing,
  Press,
  Break,
  ToggleFullScreen,
  TogglePause,
  ToggleMute,
  SaveScreen
};
