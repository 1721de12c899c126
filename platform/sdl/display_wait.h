// Waiting on the display's own connection: under X a wait with nothing to
// fetch costs one system call instead of SDL's full look at every source
// of events.
#pragma once

struct SDL_Window;

enum class DisplayWait {
  Unavailable,  // not X, or events already queued: SDL must look
  Quiet,        // the time passed with nothing from the display
  Readable,     // something came (or the wait was cut short): SDL must look
};

// Waits up to ms milliseconds for the display's connection to have
// something to read.
DisplayWait WaitOnDisplay(SDL_Window* window, int ms);
