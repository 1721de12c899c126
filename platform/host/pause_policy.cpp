/*
 * Works out which pause state follows an event and which commands get through a pause. Nothing is
 * stored here: the caller passes the current state in and keeps the result.
 */
#include "platform/host/pause_policy.h"

PauseState NextPauseState(PauseState current, PauseEvent event, bool pauseOnFocusLoss) {
  using enum PauseState;
  switch (event) {
    case PauseEvent::PauseKey:
      // The key ends a focus pause too, not only its own.
      return current == Running ? PausedByKey : Running;
    case PauseEvent::FocusLost:
      // A pause by key stays PausedByKey, so a later FocusGained does not end it.
      return current == Running && pauseOnFocusLoss ? PausedByFocus : current;
    case PauseEvent::FocusGained:
      return current == PausedByFocus ? Running : current;
    case PauseEvent::Break:
      // The game must run on to its next look at the keyboard to end.
      return Running;
  }
  return current;
}

bool ActsWhilePaused(FrontendCommand command) {
  switch (command) {
    case FrontendCommand::Break:
    case FrontendCommand::ToggleFullScreen:
    case FrontendCommand::TogglePause:
    case FrontendCommand::ToggleMute:
    case FrontendCommand::SaveScreen:
    case FrontendCommand::Softer:
    case FrontendCommand::Louder:
    case FrontendCommand::OpenOptions:
      return true;
    case FrontendCommand::Press:
    case FrontendCommand::Nothing:
      return false;
  }
  return false;
}
