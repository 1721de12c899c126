// The machine's clock, keyboard, random numbers, console, trace and
// screenshots. Time passes only in WaitMs and in a ReadKeyByte that waits:
// headless, the virtual clock jumps; in a window it follows real time, and
// the same virtual clock is kept beside it so that a recorded game replays
// exactly.
#include "platform/runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <random>

#include "platform/keyboard_buffer.h"
#include "platform/machine.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "platform/surface_state.h"
#include "platform/testing.h"

namespace {

struct Machine {
  std::int64_t now = 0;
  std::uint32_t seed = 0;
  std::mt19937 generator;
  std::deque<double> scriptedRandom;
  std::vector<ScriptedKey> script;
  std::size_t nextKey = 0;
  std::int64_t untilMs = std::numeric_limits<std::int64_t>::max();
  KeyboardBuffer buffer;
  std::deque<KeyPress> queued;  // from the front end, not yet in the buffer
  bool breakPending = false;
  bool liveBreak = false;        // Ctrl-Break in the window, not yet taken
  std::int64_t lastLookMs = -1;  // when the game last looked at the keyboard
  std::FILE* trace = nullptr;
  std::FILE* record = nullptr;  // --record: every press as it enters the buffer
  bool traceInMemory = false;
  std::vector<std::string> traceLines;
  std::vector<ShotRequest> shots;
  std::vector<bool> shotTaken;
  std::unique_ptr<Frontend> frontend;
};

Machine M;

void WriteShot(const ShotRequest& shot) {
  std::string why;
  if (!WriteScreenPng(shot.path, ScreenPixels(), false, &why))
    std::fprintf(stderr, "flonkard: cannot write %s: %s\n", shot.path.c_str(), why.c_str());
}

// Shots due while the clock runs from now to t1: they show the screen as it
// stands before the wait.
void TakeShotsBefore(std::int64_t t1) {
  for (std::size_t i = 0; i < M.shots.size(); ++i) {
    const ShotRequest& shot = M.shots[i];
    if (shot.atEnd || M.shotTaken[i] || shot.ms < M.now || shot.ms >= t1) continue;
    WriteShot(shot);
    M.shotTaken[i] = true;
  }
}

[[noreturn]] void StopHeadlessRun() {
  M.now = M.untilMs;
  TraceEvent("stop");
  std::fprintf(stderr, "headless run stopped at %lld ms\n", static_cast<long long>(M.now));
  throw ProgramEnd{3};
}

void AdvanceClockTo(std::int64_t t1) {
  if (!M.frontend && t1 >= M.untilMs) {
    TakeShotsBefore(M.untilMs);
    StopHeadlessRun();
  }
  TakeShotsBefore(t1);
  M.now = t1;
}

void RecordLine(const std::string& what) {
  if (!M.record) return;
  std::fprintf(M.record, "%lld %s\n", static_cast<long long>(M.now), what.c_str());
  std::fflush(M.record);
}

void Press(const KeyPress& press) {
  if (M.buffer.Push(press)) RecordLine(KeyToken(press));
}

bool ScriptPending() {
  return M.nextKey < M.script.size();
}

// Brings into the buffer what has been typed by now: scripted keys whose
// time has come, then the window's presses. The window's presses and its
// Ctrl-Break are taken only at the first look at a new moment of the
// virtual clock: a replay of the recording sees a key at every look from
// its time on, so a second look at the same moment must not see anything
// that the first did not. While a window replays a recording, live presses
// are passed over until the recording has run out.
void FeedKeyboard() {
  if (M.frontend) M.frontend->Poll();
  while (ScriptPending() && M.script[M.nextKey].timeMs <= M.now) {
    const ScriptedKey& key = M.script[M.nextKey++];
    if (key.isBreak) {
      M.breakPending = true;
      break;
    }
    Press(key.press);
  }
  const bool newMoment = M.now != M.lastLookMs;
  M.lastLookMs = M.now;
  if (newMoment) {
    while (!M.queued.empty()) {
      if (!ScriptPending()) Press(M.queued.front());
      M.queued.pop_front();
    }
    if (M.liveBreak) M.breakPending = true;
  }
  if (M.breakPending) {
    RecordLine("BREAK");
    throw ProgramEnd{255};
  }
}

// Window input that came in after the game's last look at this moment.
bool LiveInputHeld() {
  return !M.queued.empty() || M.liveBreak;
}

// A window replaying a recording waits for its next key in real time, in
// short steps so that the window stays alive.
void WaitForScriptedKey() {
  std::int64_t step = std::min<std::int64_t>(M.script[M.nextKey].timeMs - M.now, 20);
  if (step <= 0) return;
  M.frontend->PassTime(static_cast<int>(step));
  AdvanceClockTo(M.now + step);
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

bool StartMachine(MachineSetup setup, std::string* why) {
  M = Machine();
  M.seed = setup.seed;
  M.generator.seed(setup.seed);
  M.script = std::move(setup.script);
  M.untilMs = setup.untilMs;
  M.traceInMemory = setup.traceInMemory;
  M.shots = std::move(setup.shots);
  M.shotTaken.assign(M.shots.size(), false);
  M.frontend = std::move(setup.frontend);
  ResetSurface();
  if (!setup.traceFile.empty()) {
    M.trace = std::fopen(setup.traceFile.c_str(), "w");
    if (!M.trace) {
      *why = "--trace: cannot create " + setup.traceFile;
      return false;
    }
  }
  if (!setup.recordFile.empty()) {
    M.record = std::fopen(setup.recordFile.c_str(), "w");
    if (!M.record) {
      *why = "--record: cannot create " + setup.recordFile;
      return false;
    }
    std::fprintf(M.record, "# flonkard recording\nseed %u\n", static_cast<unsigned>(M.seed));
    std::fflush(M.record);
  }
  TraceEvent("seed " + std::to_string(M.seed));
  return true;
}

int FinishMachine(int code) {
  for (std::size_t i = 0; i < M.shots.size(); ++i)
    if (!M.shotTaken[i] && (M.shots[i].atEnd || M.shots[i].ms == M.now)) {
      WriteShot(M.shots[i]);
      M.shotTaken[i] = true;
    }
  TraceEvent("exit " + std::to_string(code));
  if (M.trace) std::fclose(M.trace);
  if (M.record) std::fclose(M.record);
  M.trace = M.record = nullptr;
  M.frontend.reset();
  return code;
}

// Graphics on and off. The screen keeps its last picture after CloseGraph,
// for the shots taken at the end.
void InitGraph(int, int, std::string_view) {
  ResetSurface();
  if (!M.frontend) return;
  std::string why;
  if (!M.frontend->OpenDisplay(&why)) {
    std::fprintf(stderr, "flonkard: cannot open a window: %s\n", why.c_str());
    throw ProgramEnd{1};
  }
}

void CloseGraph() {
  if (M.frontend) M.frontend->CloseDisplay();
}

bool KeyWaiting() {
  FeedKeyboard();
  return M.buffer.HasByte();
}

std::uint8_t ReadKeyByte() {
  for (;;) {
    FeedKeyboard();
    if (M.buffer.HasByte()) break;
    if (M.frontend && ScriptPending()) {
      WaitForScriptedKey();
    } else if (M.frontend && LiveInputHeld()) {
      AdvanceClockTo(M.now + 1);  // the held input is taken a millisecond on
      M.frontend->PassTime(1);
    } else if (M.frontend) {
      AdvanceClockTo(M.now + M.frontend->WaitForInput());
    } else {
      AdvanceClockTo(ScriptPending() ? M.script[M.nextKey].timeMs : M.untilMs);
    }
  }
  std::uint8_t byte = M.buffer.Pop();
  if (Tracing()) TraceEvent("key " + std::to_string(byte));
  return byte;
}

void SpeakerOn(int hz) {
  if (hz <= 18 || !M.frontend) return;
  M.frontend->SpeakerOn(hz);
}

void SpeakerOff() {
  if (M.frontend) M.frontend->SpeakerOff();
}

void WaitMs(int ms) {
  if (ms <= 0) return;
  AdvanceClockTo(M.now + ms);
  if (M.frontend) M.frontend->PassTime(ms);
}

double RandomReal() {
  if (!M.scriptedRandom.empty()) {
    double value = M.scriptedRandom.front();
    M.scriptedRandom.pop_front();
    return value;
  }
  return static_cast<double>(M.generator()) / 4294967296.0;
}

void SeedRandomFromClock() {
  M.generator.seed(M.seed);
}

void ConsoleWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ExitProgram(int code) {
  throw ProgramEnd{code};
}

void TraceEvent(std::string_view eventAndFields) {
  if (!Tracing()) return;
  std::string line = std::to_string(M.now) + " " + std::string(eventAndFields);
  if (M.trace) std::fprintf(M.trace, "%s\n", line.c_str());
  if (M.traceInMemory) M.traceLines.push_back(std::move(line));
}

bool Tracing() {
  return M.trace != nullptr || M.traceInMemory;
}

void QueueKeyPress(const KeyPress& press) {
  M.queued.push_back(press);
}
void RequestBreak() {
  M.liveBreak = true;
}
void RequestQuit() {
  throw ProgramEnd{0};
}

// Tests.

void ResetHeadlessMachine(std::uint32_t seed) {
  MachineSetup setup;
  setup.seed = seed;
  setup.untilMs = DefaultUntilMs({});
  setup.traceInMemory = true;
  std::string why;
  StartMachine(std::move(setup), &why);
  M.traceLines.clear();
}

void ScriptKeys(std::string_view keysFileText) {
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(keysFileText, "script", &script, &error)) {
    std::fprintf(stderr, "ScriptKeys: %s\n", error.c_str());
    std::abort();
  }
  M.script.insert(M.script.end(), script.keys.begin(), script.keys.end());
  M.untilMs = DefaultUntilMs(M.script);
}

void ScriptRandom(const std::vector<double>& values) {
  M.scriptedRandom.insert(M.scriptedRandom.end(), values.begin(), values.end());
}

std::size_t ScriptedRandomLeft() {
  return M.scriptedRandom.size();
}
std::int64_t VirtualNowMs() {
  return M.now;
}
std::vector<std::string> TraceLines() {
  return M.traceLines;
}
std::uint8_t PixelAt(int x, int y) {
  return ScreenPixels()[y * ScreenWidth + x];
}
int DrawingColour() {
  return SurfaceColour();
}
int FillPattern() {
  return SurfaceFillPattern();
}
int FillColour() {
  return SurfaceFillColour();
}
int CurrentX() {
  return SurfaceCursorX();
}
int CurrentY() {
  return SurfaceCursorY();
}
