// The window front end: an SDL window that shows the screen, turns the
// window's events into key presses and plays the speaker.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/frontend_session.h"
#include "platform/host/settings.h"
#include "platform/machine/frontend.h"

// Called when the options screen changed the settings, to keep them;
// empty when they are kept, else the words that tell the player they are
// not (shown as a notice).
using SettingsChanged =
    std::function<std::string(const WindowSettings& before, const WindowSettings& after)>;

// endState, when given, is filled in when the window closes. firstNotice,
// when given, is shown as the window first opens (where the game plays
// from, say). scores, when given, is the score client's mode of the
// window's session (the caller's, outliving the window).
std::unique_ptr<Frontend> MakeWindowFrontend(const WindowSettings& settings,
                                             WindowEndState* endState = nullptr,
                                             std::string firstNotice = {},
                                             SettingsChanged settingsChanged = {},
                                             SessionMode* scores = nullptr);
