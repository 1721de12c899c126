// Errors of the window system. Harmless ones (a window manager that has not
// yet mapped the window when SDL gives it the keyboard focus, a request on
// a window that is gone) must neither end the game nor leave it hanging in
// a half-closed display, nor be said; others are reported once. A display
// that is really gone ends the game at once, with one line, its trace and
// recording complete, and no call into SDL on the way out, since that
// would wait for the lost display for ever.
//
// A window destroyed by another program (as some window managers' "destroy"
// does) is told by the display; the game then ends as a close ends it,
// and SDL is never asked to close that window, which it would wait on for
// an answer that never comes.
#pragma once

#include <SDL.h>

// Before the video subsystem starts; without X, nothing is ever called.
void WatchDisplayErrors();
// After the video subsystem has started: asks for the display's own events.
void WatchWindowDestruction();
// Whether the event says that the window was destroyed, not by the game.
bool DestroyedFromOutside(const SDL_Event& event, SDL_Window* window);
