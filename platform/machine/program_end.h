#pragma once

// What ExitProgram throws, carrying the exit code; main catches it, so that
// shots and the trace are finished on every way out.
struct ProgramEnd {
  int code;
  // The window was closed (or the program told to stop): the runtime
  // records the end in a recording before the program ends.
  bool windowClosed = false;
};
