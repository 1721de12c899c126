// Setting the machine up for a run and starting it again, the graphics
// switched on and off, and the random numbers.
#include "platform/machine/runtime.h"

#include <chrono>
#include <cstdio>

#include "core/machine.h"
#include "platform/machine/file_steps.h"
#include "platform/machine/headless_frontend.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_end.h"
#include "platform/machine/run_record.h"
#include "platform/machine/surface.h"

MachineState Machine;

std::int64_t DefaultUntilMs(const std::vector<ScriptedKey>& script) {
  return (script.empty() ? 0 : script.back().timeMs) + DefaultStopAfterMs;
}

std::uint32_t ClockSeed() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

void StartRunAgain() {
  Machine.now = 0;
  Machine.generator.seed(Machine.seed);
  Machine.scriptedRandom.clear();
  Machine.nextKey = 0;
  Machine.buffer = KeyboardBuffer();
  Machine.queued.clear();
  Machine.breakPending = Machine.liveBreak = Machine.liveQuit = false;
  Machine.closeRequested = Machine.closeAsked = false;
  Machine.inner.reset();
  Machine.innerGames = 0;
  Machine.lastLookMs = -1;
  Machine.inWait = false;
  Machine.shotTaken.assign(Machine.shots.size(), false);
  Machine.speakerHz = 0;
  Machine.frontend->SpeakerOff();
  ResetSurface();
  RestartRunFiles();
  TraceEvent("seed " + std::to_string(Machine.seed));
}

bool StartMachine(MachineSetup setup, std::string* why) {
  Machine = MachineState();
  Machine.seed = setup.seed;
  Machine.generator.seed(setup.seed);
  Machine.script = std::move(setup.script);
  Machine.untilMs = setup.untilMs;
  Machine.traceSink = std::move(setup.traceSink);
  Machine.recordSink = std::move(setup.recordSink);
  Machine.shots = std::move(setup.shots);
  Machine.shotTaken.assign(Machine.shots.size(), false);
  Machine.frontend = setup.frontend ? std::move(setup.frontend) : MakeHeadlessFrontend();
  Machine.frontend->ConnectInput(KeyboardInput());
  WhenFileReplaced([] {
    if (Machine.frontend) Machine.frontend->FileReplaced();
  });
  ResetSurface();
  if (!OpenRunFiles(setup.traceFile, setup.recordFile, why)) return false;
  Machine.recordedData = std::move(setup.recordedData);
  Machine.leaveFiles = setup.leaveFiles;
  BeginRecording();
  TraceEvent("seed " + std::to_string(Machine.seed));
  return true;
}

// Graphics on and off. The screen keeps its last picture after CloseGraph,
// for the shots taken at the end.
void InitGraph(int, int, std::string_view) {
  ResetSurface();
  if (Machine.displayOpen) return;  // a watched recording played again
  Machine.displayOpen = true;
  std::string why;
  if (!Machine.frontend->OpenDisplay(TheScreen(), &why)) {
    std::fprintf(stderr, "flonkard: cannot open a window: %s\n", why.c_str());
    throw ProgramEnd{ExitFailure};
  }
}

// A watched recording keeps its window for a jump back.
void CloseGraph() {
  if (Machine.watching) return;
  Machine.displayOpen = false;
  Machine.frontend->CloseDisplay();
}

double RandomReal() {
  if (!Machine.scriptedRandom.empty()) {
    double value = Machine.scriptedRandom.front();
    Machine.scriptedRandom.pop_front();
    return value;
  }
  return static_cast<double>(Machine.generator()) / 4294967296.0;
}

// The time of day was read when the machine was set up (ClockSeed), unless
// the run was given its seed: a recorded or scripted game must draw the
// same numbers again.
void SeedRandomFromClock() {
  Machine.generator.seed(Machine.seed);
}
