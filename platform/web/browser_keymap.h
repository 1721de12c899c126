// What a key event of the page means: a press for the game's keyboard
// buffer, Ctrl-Break, or one of the page's own keys (full screen, pause),
// which the game never sees. The browser has already applied the keyboard
// layout, Shift and NumLock: its key value is the character typed, or the
// name of a key that types none. Kept apart from the page so that the whole
// table can be checked natively, against the window's.
#pragma once

#include <string_view>

#include "platform/host/frontend_command.h"
#include "platform/machine/key_press.h"

struct BrowserKey {
  std::string_view key;  // KeyboardEvent.key: "a", "A", "é", "ArrowUp", "Enter", ...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;
};

struct PageKeyOutcome {
  FrontendCommand command = FrontendCommand::Nothing;
  KeyPress press{};
  // The page keeps the key from the browser (arrows would scroll, Tab move
  // the focus); keys it does not know, such as F11 or Ctrl+R, stay the browser's.
  bool taken = false;
};

PageKeyOutcome MapBrowserKey(const BrowserKey& key);

// The same for the editor of the data files, whose undo, redo and save
// are Ctrl+Z, Ctrl+Y (or Ctrl+Shift+Z) and Ctrl+S, as in the window: the
// page keeps those from the browser and gives their control codes.
PageKeyOutcome MapEditorBrowserKey(const BrowserKey& key);

// A touch key's key by its name in the page's tables: the browser's name
// for it, after "Ctrl+" when Ctrl is held with it.
BrowserKey TouchKeyOf(std::string_view name);
