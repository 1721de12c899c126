// A key's text in SDL's queue of events: a key that types a character is
// followed by the text the layout makes of it.
#pragma once

#include <SDL_keyboard.h>

// A key that acted on its own (a bound key, the replay player's, a key
// bound on the options screen) types nothing: the text behind it is
// dropped.
void DropTextOfKey();

// Whether the key's text is right behind it, for a keypad key that types a
// character: the text is what counts then, even when the NumLock state SDL
// keeps disagrees with the display's (as with synthetic key events).
bool TextFollows(const SDL_Keysym& key);
