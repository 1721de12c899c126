// The keys and controller buttons that drive the options screen: the
// arrows (and the keypad's) and the D-pad move, Enter, Space, A and Start
// act, Esc, F10, B and Back close (or leave a key binding or the folder
// as they were), Backspace, Delete and X clear.
#pragma once

#include <SDL_keyboard.h>

#include <optional>

#include "platform/host/options_menu.h"

std::optional<MenuMove> MenuMoveForKey(const SDL_Keysym& key);
std::optional<MenuMove> MenuMoveForButton(int button);
