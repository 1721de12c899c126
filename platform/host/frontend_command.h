// What a key, a controller's button or a control of the page asks of the
// front end: a press for the game, Ctrl-Break, or one of the front end's
// own commands, which the game never sees. One list for every front end,
// so that a binding means the same in the window and on the page.
#pragma once

enum class FrontendCommand {
  Nothing,
  Press,
  Break,
  ToggleFullScreen,
  TogglePause,
  ToggleMute,
  SaveScreen,
  Softer,  // the volume a step down, and
  Louder,  // up
  OpenOptions
};
