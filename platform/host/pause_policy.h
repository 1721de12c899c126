// When the game stands still, in the window and on the page. A pause by
// the Pause key lasts until the next press of it; a pause for losing the
// window's focus (when asked for) or the page's tab being hidden lasts
// until it comes back, unless the player paused by key meanwhile.
#pragma once

#include "platform/host/frontend_command.h"

enum class PauseState { Running, PausedByKey, PausedByFocus };

enum class PauseEvent { PauseKey, FocusLost, FocusGained, Break };

PauseState NextPauseState(PauseState current, PauseEvent event, bool pauseOnFocusLoss);

inline bool IsPaused(PauseState state) {
  return state != PauseState::Running;
}

// Whether a command still acts while the game is paused: the front end's
// own commands and Ctrl-Break do; the game's keys are dropped, so nothing typed during a
// pause reaches the game.
bool ActsWhilePaused(FrontendCommand command);
