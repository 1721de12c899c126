// The machine's clock, keyboard, random numbers, console, trace and
// screenshots. Time passes only in WaitMs and in a ReadKeyByte that waits:
// headless, the virtual clock jumps; in a window it follows real time, and
// the same virtual clock is kept beside it so that a recorded game replays
// exactly.
#include "platform/machine/runtime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>

#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/machine/headless_frontend.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/output_file.h"
#include "platform/machine/png_file.h"
#include "platform/machine/program_end.h"
#include "platform/machine/surface.h"

MachineState Machine;

namespace {

// A shot that cannot be written fails the run, as a trace does.
void WriteShot(const ShotRequest& shot) {
  std::string why;
  if (WriteScreenPng(shot.path, ScreenPixels(), false, &why)) return;
  std::fprintf(stderr, "flonkard: cannot write %s: %s\n", ShownText(shot.path).c_str(),
               why.c_str());
  Machine.shotFailed = true;
}

// Shots due while the clock runs from now to t1: they show the screen as it
// stands before the wait.
void TakeShotsBefore(std::int64_t t1) {
  for (std::size_t i = 0; i < Machine.shots.size(); ++i) {
    const ShotRequest& shot = Machine.shots[i];
    if (shot.atEnd || Machine.shotTaken[i] || shot.ms < Machine.now || shot.ms >= t1) continue;
    WriteShot(shot);
    Machine.shotTaken[i] = true;
  }
}

[[noreturn]] void StopHeadlessRun() {
  Machine.now = Machine.untilMs;
  TraceEvent("stop");
  std::fprintf(stderr, "headless run stopped at %lld ms\n", static_cast<long long>(Machine.now));
  throw ProgramEnd{3};
}

void AdvanceClockTo(std::int64_t t1) {
  if (t1 >= Machine.untilMs) {
    TakeShotsBefore(Machine.untilMs);
    Machine.frontend->ClockRuns(Machine.now, Machine.untilMs);
    StopHeadlessRun();
  }
  TakeShotsBefore(t1);
  Machine.frontend->ClockRuns(Machine.now, t1);
  Machine.now = t1;
}

void NoteWrite(OutputFile& file, bool written) {
  if (!written && file.error == 0) file.error = errno ? errno : EIO;
}

bool OpenOutput(OutputFile& file, const std::string& name, const char* option, std::string* why) {
  file = OutputFile{nullptr, name, 0};
  if (name.empty()) return true;
  file.stream = OpenOutputFile(name);
  if (file.stream) return true;
  *why = std::string(option) + ": cannot create " + ShownText(name) + ": " + std::strerror(errno);
  return false;
}

// Closes the file; false, with one line on the console naming the file and
// the system's reason, when any of it could not be written.
bool CloseOutput(OutputFile& file) {
  if (!file.stream) return true;
  NoteWrite(file, std::fclose(file.stream) == 0);
  file.stream = nullptr;
  if (file.error == 0) return true;
  std::fprintf(stderr, "flonkard: cannot write %s: %s\n", ShownText(file.name).c_str(),
               std::strerror(file.error));
  return false;
}

void RecordLine(const std::string& what) {
  if (!Machine.record.stream) return;
  NoteWrite(Machine.record, std::fprintf(Machine.record.stream, "%lld %s\n",
                                         static_cast<long long>(Machine.now), what.c_str()) > 0);
  NoteWrite(Machine.record, std::fflush(Machine.record.stream) == 0);
}

void Press(const KeyPress& press) {
  if (Machine.buffer.Push(press)) RecordLine(KeyToken(press));
}

bool ScriptPending() {
  return Machine.nextKey < Machine.script.size();
}

// The end of a game whose window was closed, at the end of the wait the
// close came in: recorded as QUIT, so that the recording's replay ends at
// the same moment, with nothing more of the game played.
[[noreturn]] void EndByQuit() {
  RecordLine("QUIT");
  throw ProgramEnd{0};
}

bool ScriptedQuitDue() {
  return ScriptPending() && Machine.script[Machine.nextKey].isQuit &&
         Machine.script[Machine.nextKey].timeMs <= Machine.now;
}

// A close that comes in while the front end looks at its events is held
// until the game's next wait ends.
template <typename Call>
void NoteWindowClosed(Call call) {
  try {
    call();
  } catch (const ProgramEnd& end) {
    if (!end.windowClosed) throw;
    Machine.liveQuit = true;
  }
}

bool CatchingUp() {
  return Machine.catchUpTo >= 0;
}

// How much of a wait from `from` to now passes in real time: all of it,
// none while a jump catches up, the part after the jump's time in the wait
// that spans it.
std::int64_t LivePart(std::int64_t from) {
  if (!CatchingUp()) return Machine.now - from;
  if (Machine.catchUpTo >= Machine.now) return 0;
  const std::int64_t live = Machine.now - std::max(from, Machine.catchUpTo);
  ArriveAtJump();
  return live;
}

// Real time passing for a wait whose end the clock has already reached.
void PassRealTime(std::int64_t ms) {
  if (ScriptedQuitDue()) EndByQuit();
  if (ms > 0 && !Machine.liveQuit) {
    Machine.inWait = true;
    Machine.waitFromMs = Machine.now - ms;
    NoteWindowClosed([ms] { Machine.frontend->PassTime(static_cast<int>(ms)); });
    Machine.inWait = false;
  }
  if (Machine.liveQuit) EndByQuit();
}

// Brings into the buffer what has been typed by now: scripted keys whose
// time has come, then the window's presses. The window's presses and its
// Ctrl-Break are taken only at the first look at a new moment of the
// virtual clock: a replay of the recording sees a key at every look from
// its time on, so a second look at the same moment must not see anything
// that the first did not. While a window replays a recording, live presses
// are passed over until the recording has run out.
void FeedKeyboard() {
  if (!CatchingUp()) NoteWindowClosed([] { Machine.frontend->Poll(); });
  while (ScriptPending() && Machine.script[Machine.nextKey].timeMs <= Machine.now) {
    const ScriptedKey& key = Machine.script[Machine.nextKey];
    if (key.isQuit) EndByQuit();
    ++Machine.nextKey;
    if (key.isBreak) {
      Machine.breakPending = true;
      break;
    }
    Press(key.press);
  }
  const bool newMoment = Machine.now != Machine.lastLookMs;
  Machine.lastLookMs = Machine.now;
  if (newMoment) {
    while (!Machine.queued.empty()) {
      if (!ScriptPending()) Press(Machine.queued.front());
      Machine.queued.pop_front();
    }
    if (Machine.liveBreak) Machine.breakPending = true;
  }
  if (Machine.breakPending) {
    RecordLine("BREAK");
    throw ProgramEnd{255};
  }
}

// Window input that came in after the game's last look at this moment.
bool LiveInputHeld() {
  return !Machine.queued.empty() || Machine.liveBreak || Machine.liveQuit;
}

// A window replaying a recording waits for its next key in real time, in
// short steps so that the window stays alive.
void WaitForScriptedKey() {
  std::int64_t step =
      std::min<std::int64_t>(Machine.script[Machine.nextKey].timeMs - Machine.now, 20);
  if (step <= 0) return;
  AdvanceClockTo(Machine.now + step);
  PassRealTime(step);
}

}  // namespace

std::int64_t DefaultUntilMs(const std::vector<ScriptedKey>& script) {
  return (script.empty() ? 0 : script.back().timeMs) + DefaultStopAfterMs;
}

std::uint32_t ClockSeed() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

namespace {

// The recording's first lines: what it is, its seed, its data.
void BeginRecording() {
  if (!Machine.record.stream) return;
  NoteWrite(Machine.record, std::fprintf(Machine.record.stream, "# flonkard recording\nseed %u\n",
                                         static_cast<unsigned>(Machine.seed)) > 0);
  if (!Machine.recordedData.empty())
    NoteWrite(
        Machine.record,
        std::fprintf(Machine.record.stream, "%.*s%s\n", static_cast<int>(DataCommentStart.size()),
                     DataCommentStart.data(), Machine.recordedData.c_str()) > 0);
  NoteWrite(Machine.record, std::fflush(Machine.record.stream) == 0);
}

// The file written again from its start, when it is written at all.
void RestartOutput(OutputFile& file) {
  if (!file.stream) return;
  const std::string name = file.name;
  CloseOutput(file);
  std::string why;
  if (!OpenOutput(file, name, "", &why)) file = OutputFile{nullptr, name, errno ? errno : EIO};
}

}  // namespace

void StartRunAgain() {
  Machine.now = 0;
  Machine.generator.seed(Machine.seed);
  Machine.scriptedRandom.clear();
  Machine.nextKey = 0;
  Machine.buffer = KeyboardBuffer();
  Machine.queued.clear();
  Machine.breakPending = Machine.liveBreak = Machine.liveQuit = false;
  Machine.lastLookMs = -1;
  Machine.inWait = false;
  Machine.shotTaken.assign(Machine.shots.size(), false);
  Machine.speakerHz = 0;
  Machine.frontend->SpeakerOff();
  ResetSurface();
  RestartOutput(Machine.trace);
  RestartOutput(Machine.record);
  BeginRecording();
  TraceEvent("seed " + std::to_string(Machine.seed));
}

void ArriveAtJump() {
  // The picture stands for the jump's moment until the game goes on.
  Machine.inWait = true;
  Machine.waitFromMs = std::min(Machine.catchUpTo, Machine.now);
  Machine.catchUpTo = -1;
  Machine.frontend->Jumped();
  if (Machine.speakerHz != 0) Machine.frontend->SpeakerOn(Machine.speakerHz);
}

bool StartMachine(MachineSetup setup, std::string* why) {
  Machine = MachineState();
  Machine.seed = setup.seed;
  Machine.generator.seed(setup.seed);
  Machine.script = std::move(setup.script);
  Machine.untilMs = setup.untilMs;
  Machine.traceSink = std::move(setup.traceSink);
  Machine.shots = std::move(setup.shots);
  Machine.shotTaken.assign(Machine.shots.size(), false);
  Machine.frontend = setup.frontend ? std::move(setup.frontend) : MakeHeadlessFrontend();
  ResetSurface();
  if (!OpenOutput(Machine.trace, setup.traceFile, "--trace", why)) return false;
  if (!OpenOutput(Machine.record, setup.recordFile, "--record", why)) {
    CloseOutput(Machine.trace);
    return false;
  }
  Machine.recordedData = std::move(setup.recordedData);
  BeginRecording();
  TraceEvent("seed " + std::to_string(Machine.seed));
  return true;
}

namespace {

// The trace's last line, then the trace and the recording closed; false
// when either could not be written completely, or a shot could not be.
bool CloseRunFiles(int code) {
  TraceEvent("exit " + std::to_string(code));
  const bool traceWritten = CloseOutput(Machine.trace);
  const bool recordWritten = CloseOutput(Machine.record);
  return traceWritten && recordWritten && !Machine.shotFailed;
}

}  // namespace

int FinishMachine(int code) {
  for (std::size_t i = 0; i < Machine.shots.size(); ++i)
    if (!Machine.shotTaken[i] && (Machine.shots[i].atEnd || Machine.shots[i].ms == Machine.now)) {
      WriteShot(Machine.shots[i]);
      Machine.shotTaken[i] = true;
    }
  const bool written = CloseRunFiles(code);
  Machine.frontend->Ending(written ? code : 1);
  Machine.frontend.reset();
  return written ? code : 1;
}

void EndAtOnce(int code) {
  const bool written = CloseRunFiles(code);
  std::fflush(stderr);
  std::_Exit(written ? code : 1);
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
    throw ProgramEnd{1};
  }
}

// A watched recording keeps its window for a jump back.
void CloseGraph() {
  if (Machine.watching) return;
  Machine.displayOpen = false;
  Machine.frontend->CloseDisplay();
}

bool KeyWaiting() {
  FeedKeyboard();
  return Machine.buffer.HasByte();
}

std::uint8_t ReadKeyByte() {
  for (;;) {
    FeedKeyboard();
    if (Machine.buffer.HasByte()) break;
    // A watched recording that runs out while the game waits for a key ends
    // there: a jump beyond arrives, and the window's keys go on.
    if (Machine.watching && CatchingUp() && !ScriptPending()) ArriveAtJump();
    if (!Machine.frontend->RealTime() || CatchingUp()) {
      // Nothing happens until the next scripted key: the clock jumps there,
      // or to a jump's time before it, where the window goes on waiting.
      const std::int64_t next =
          ScriptPending() ? Machine.script[Machine.nextKey].timeMs : Machine.untilMs;
      if (CatchingUp() && Machine.catchUpTo < next) {
        AdvanceClockTo(std::max(Machine.now, Machine.catchUpTo));
        ArriveAtJump();
      } else {
        AdvanceClockTo(next);
      }
    } else if (ScriptPending()) {
      WaitForScriptedKey();
    } else if (LiveInputHeld()) {
      AdvanceClockTo(Machine.now + 1);  // the held input is taken a millisecond on
      PassRealTime(1);
    } else {
      std::int64_t waited = 0;
      NoteWindowClosed([&waited] { waited = Machine.frontend->WaitForInput(); });
      AdvanceClockTo(Machine.now + waited);
    }
  }
  std::uint8_t byte = Machine.buffer.Pop();
  if (Tracing()) TraceEvent("key " + std::to_string(byte));
  return byte;
}

void SpeakerOn(int hz) {
  if (hz <= 18) return;
  Machine.speakerHz = hz;
  if (!CatchingUp()) Machine.frontend->SpeakerOn(hz);
}

void SpeakerOff() {
  Machine.speakerHz = 0;
  if (!CatchingUp()) Machine.frontend->SpeakerOff();
}

void WaitMs(int ms) {
  if (ms <= 0) return;
  const std::int64_t from = Machine.now;
  AdvanceClockTo(Machine.now + ms);
  PassRealTime(LivePart(from));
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

void ConsoleWrite(std::string_view text) {
  if (Machine.consoleQuiet) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ExitProgram(int code) {
  throw ProgramEnd{code};
}

void TraceEvent(std::string_view eventAndFields) {
  if (!Tracing()) return;
  std::string line = std::to_string(Machine.now) + " " + std::string(eventAndFields);
  if (Machine.trace.stream) {
    NoteWrite(Machine.trace, std::fprintf(Machine.trace.stream, "%s\n", line.c_str()) > 0);
    // In real time each line is out at once, for whoever watches the game.
    if (Machine.frontend->RealTime())
      NoteWrite(Machine.trace, std::fflush(Machine.trace.stream) == 0);
  }
  if (Machine.traceSink) Machine.traceSink(line);
}

bool Tracing() {
  return Machine.trace.stream != nullptr || Machine.traceSink != nullptr;
}

void QueueKeyPress(const KeyPress& press) {
  Machine.queued.push_back(press);
}
void RequestBreak() {
  Machine.liveBreak = true;
}
void RequestQuit() {
  throw ProgramEnd{0, true};
}
