// A controller button's action as the settings file writes it: a key as
// in a keys file (ESC, ENTER, UP, y, code:N, BREAK), "digit", "digit up",
// "digit down", "pause", "full screen", "mute", "screenshot" or "nothing".
#pragma once

#include <string>
#include <string_view>

#include "platform/host/settings.h"

bool ParsePadAction(std::string_view text, PadAction* action, std::string* why);
std::string PadActionText(const PadAction& action);

// What a key of the keyboard is bound to, as the settings file writes it:
// a key as in a keys file, or pause, full screen, mute, screenshot,
// softer, louder, options or nothing. Not BREAK (only Ctrl+C and
// Ctrl+Break end the game) and not the controller's digit.
bool ParseKeyAction(std::string_view text, KeyBinding* binding, std::string* why);
std::string KeyActionText(const KeyBinding& binding);
