#include "platform/sdl/display_wait.h"

#include <SDL.h>

#if defined(FLONKARD_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

DisplayWait WaitOnDisplay(SDL_Window* window, int ms) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return DisplayWait::Unavailable;
  Display* display = info.info.x11.display;
  // Events already read off the connection (by a present's reply, say)
  // would not wake the wait.
  if (XEventsQueued(display, QueuedAlready) > 0) return DisplayWait::Unavailable;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, ms) == 0 ? DisplayWait::Quiet : DisplayWait::Readable;
}
#else
DisplayWait WaitOnDisplay(SDL_Window*, int) {
  return DisplayWait::Unavailable;
}
#endif
