// What a key event of the window means: a press for the game's keyboard
// buffer, Ctrl-Break, or one of the window's own keys (full screen, pause,
// softer, louder, the options screen, mute, screenshot), which the game never sees. Kept apart from
// the event loop so that the whole table can be checked without a window.
#pragma once

#include <SDL_keyboard.h>

#include <string_view>
#include <vector>

#include "platform/host/frontend_command.h"
#include "platform/host/typed_text.h"
#include "platform/machine/key_press.h"

struct KeyOutcome {
  FrontendCommand command = FrontendCommand::Nothing;
  KeyPress press{};
};

// A key going down (or repeating). Keys that type a character give Nothing
// here: their byte comes with the text that the layout makes of them.
KeyOutcome MapKeyDown(const SDL_Keysym& key, bool repeat);

// The characters of one text input event, each as its byte.
std::vector<KeyPress> MapTextInput(std::string_view utf8);
