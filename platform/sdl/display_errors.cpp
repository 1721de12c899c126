#include "platform/sdl/display_errors.h"

#include <cstdio>

#include "core/machine.h"
#include "platform/machine/runtime.h"

#if defined(FLONKARD_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

bool reported = false;

extern "C" int OnXError(Display*, XErrorEvent* error) {
  // Giving the focus to a window the window manager has not mapped yet, and
  // a message to a window that went away as the game's window closed.
  if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
  // A window that is gone: a message to one that went as the game's window
  // closed, or any request on the game's own window once another program
  // destroyed it (the display then tells the game, which ends as a close
  // ends it). Nothing the player could act on.
  if (error->error_code == BadWindow) return 0;
  if (!reported) {
    std::fprintf(stderr, "flonkard: the display reported error %d on request %d; going on\n",
                 error->error_code, error->request_code);
    reported = true;
  }
  return 0;
}

extern "C" int OnXConnectionLost(Display*) {
  std::fprintf(stderr, "flonkard: lost the connection to the display\n");
  EndAtOnceWithoutDisplay(ExitFailure);
}

}  // namespace

// Before SDL opens the display: SDL keeps the handler it finds as the one
// its own hands errors on to, and puts it back as it closes the display,
// when the last errors of the window's closing come in.
void WatchDisplayErrors() {
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXConnectionLost);
  // Without a runtime folder no Wayland compositor can be reached, and the
  // Wayland library only says so on the terminal as SDL tries it: SDL tries
  // the others, in its own order, the game's one line then saying there is
  // no display.
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!SDL_getenv("SDL_VIDEODRIVER") && !(runtime && runtime[0] == '/') &&
      !(wayland && wayland[0] == '/'))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
}

void WatchWindowDestruction() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool DestroyedFromOutside(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || !window || !event.syswm.msg ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
         x.xdestroywindow.window == info.info.x11.window;
}

#else

void WatchDisplayErrors() {}

void WatchWindowDestruction() {}

bool DestroyedFromOutside(const SDL_Event&, SDL_Window*) {
  return false;
}

#endif
