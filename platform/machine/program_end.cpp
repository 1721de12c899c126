// The program's end, on every way out, and the console.
#include "platform/machine/program_end.h"

#include <cstdio>
#include <cstdlib>

#include "core/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/run_record.h"
#include "platform/machine/runtime.h"

int FinishMachine(int code) {
  // Shots come first, as one that fails sets shotFailed, which CloseRunFiles counts in its result.
  // The front end goes last, because the closing trace line still asks it for RealTime.
  TakeEndShots();
  const bool written = CloseRunFiles(code);
  Machine.frontend->Ending(written ? code : ExitFailure);
  Machine.frontend.reset();
  return written ? code : ExitFailure;
}

void EndAtOnce(int code) {
  const bool written = CloseRunFiles(code);
  std::fflush(stderr);
  // No destructors or atexit handlers run from here, so the files must be closed by now.
  std::_Exit(written ? code : ExitFailure);
}

void EndAtOnceWithoutDisplay(int code) {
  RecordLine("QUIT");
  EndAtOnce(code);
}

void ConsoleWrite(std::string_view text) {
  if (Machine.consoleQuiet) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ExitProgram(int code) {
  throw ProgramEnd{code};
}
