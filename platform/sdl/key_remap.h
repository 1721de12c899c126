// The player's own keys: a physical key, named as SDL names its scancodes
// ("W", "Keypad 8", "Left Shift"), that gives the game other bytes, so the
// four directions can sit where a keyboard layout wants them. Keys not
// named keep the game's own meaning.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"

// The scancode of a name SDL knows (case does not matter), if any. The
// key SDL calls "=" is also "Equals", a name a settings line's own "="
// cannot be mistaken for.
std::optional<int> ScancodeFromName(std::string_view name);
// SDL's name for a scancode.
std::string ScancodeName(int scancode);
