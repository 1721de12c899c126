/*
 * Decides the next pause state from the current one and an event, and which commands still act
 * during a pause. The state remembers what caused the pause, so regaining the focus ends only a
 * pause that losing it began.
 */
#include "platform/sdl/pause_policy.h"

PauseState NextPauseState(PauseState current, PauseEvent event, bool pauseOnFocusLoss) {
  using enum PauseState;
  switch (event) {
    case PauseEvent::PauseKey:
      // The key ends a pause of either kind.
      return current == Running ? PausedByKey : Running;
    case PauseEvent::FocusLost:
      return current == Running && pauseOnFocusLoss ? PausedByFocus : current;
    case PauseEvent::FocusGained:
      return current == PausedByFocus ? Running : current;
    case PauseEvent::Break:
      // The game must run on to its next look at the keyboard to end.
      return Running;
  }
  return current;
}

bool ActsWhilePaused(KeyCommand command) {
  switch (command) {
    case KeyCommand::Break:
    case KeyCommand::ToggleFullScreen:
    case KeyCommand::TogglePause:
    case KeyCommand::ToggleMute:
    case KeyCommand::SaveScreen:
      return true;
    case KeyCommand::Press:
    case KeyCommand::Nothing:
      return false;
  }
  return false;
}
