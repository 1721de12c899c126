/*
 * Checks the front of SDL's event queue for a key's text, and can drop it.
 */
#include "platform/sdl/key_text.h"

#include <SDL_events.h>

namespace {

bool TextIsNext() {
  SDL_Event next;
  // Looks at every event type, since a text-only filter could find a later key's text.
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_TEXTINPUT;
}

}  // namespace

void DropTextOfKey() {
  SDL_Event next;
  if (TextIsNext()) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
}

bool TextFollows(const SDL_Keysym& key) {
  // SDL's keypad scancodes run 1 to 9, 0, then period.
  return key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_PERIOD &&
         TextIsNext();
}
