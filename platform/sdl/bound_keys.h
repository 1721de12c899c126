// The player's bound keys in the window's key handling.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <vector>

#include "platform/sdl/key_remap.h"
#include "platform/sdl/keymap.h"

// What a bound key gives: its press, or its command once per press. With
// Ctrl or Alt held a key keeps its usual meaning, so Ctrl+C and Alt+Enter
// stay what they are.
std::optional<KeyOutcome> BoundKeyDown(const std::vector<KeyBinding>& bindings,
                                       const SDL_Keysym& key, bool repeat = false);
