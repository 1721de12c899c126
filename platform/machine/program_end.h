#pragma once

// What ExitProgram throws, carrying the exit code; main catches it, so that
// shots and the trace are finished on every way out.
struct ProgramEnd {
  int code;
};
