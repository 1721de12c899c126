#include "platform/sdl/display_errors.h"

#include <SDL_video.h>

#include <cstdio>
#include <cstring>

#include "platform/machine/runtime.h"

#if defined(FLONKARD_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

bool reported = false;

extern "C" int OnXError(Display*, XErrorEvent* error) {
  // Giving the focus to a window the window manager has not mapped yet.
  if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
  if (!reported) {
    std::fprintf(stderr, "flonkard: the display reported error %d on request %d; going on\n",
                 error->error_code, error->request_code);
    reported = true;
  }
  return 0;
}

extern "C" int OnXConnectionLost(Display*) {
  std::fprintf(stderr, "flonkard: lost the connection to the display\n");
  EndAtOnce(1);
}

}  // namespace

void WatchDisplayErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXConnectionLost);
}

#else

void WatchDisplayErrors() {}

#endif
