// The machine's clock and keyboard. Time passes only in WaitMs and in a
// ReadKeyByte that waits: headless, the virtual clock jumps; in a window it
// follows real time, and the same virtual clock is kept beside it so that
// a recorded game replays exactly.
#include <algorithm>
#include <cstdio>

#include "core/key_codes.h"
#include "core/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_end.h"
#include "platform/machine/run_record.h"

namespace {

[[noreturn]] void StopHeadlessRun() {
  Machine.now = Machine.untilMs;
  TraceEvent("stop");
  std::fprintf(stderr, "headless run stopped at %lld ms\n", static_cast<long long>(Machine.now));
  throw ProgramEnd{ExitStopped};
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

bool ScriptPending() {
  return Machine.nextKey < Machine.script.size();
}

bool ScriptedQuitDue() {
  return ScriptPending() && Machine.script[Machine.nextKey].isQuit &&
         Machine.script[Machine.nextKey].timeMs <= Machine.now;
}

// The end of a game whose window was closed, at the end of the wait the
// close came in: recorded as QUIT, so that the recording's replay ends at
// the same moment, with nothing more of the game played. A game inside the
// program ends so too, and the program is asked to close next, unless the
// system is stopping it.
[[noreturn]] void EndByQuit() {
  RecordLine("QUIT");
  if (Machine.inner && !Machine.liveQuit) {
    if (ScriptedQuitDue()) ++Machine.nextKey;
    Machine.closeRequested = false;
    if (Machine.askBeforeClosing) {
      Machine.closeAsked = true;
    } else {
      Machine.liveQuit = true;
    }
  }
  throw ProgramEnd{ExitDone};
}

// Whether a close ends the program (or the game inside it) where it comes,
// rather than being asked of the program at its next look.
bool CloseEnds() {
  return !Machine.askBeforeClosing || Machine.inner.has_value();
}

// Esc twice in a row within this long leaves a game played inside the
// program: a player's second random jump comes later than that.
constexpr std::int64_t EscTwiceMs = 500;

// The second Esc ends the game inside as a closed window would, after the
// Esc itself is in: its recording's replay then ends at the same look (and
// a replay of the whole run takes that QUIT for the game's, not as a close
// asked of the program).
void LeaveOnEscTwice(const KeyPress& press) {
  InnerGame& inner = *Machine.inner;
  if (press.length != 1 || press.bytes[0] != KeyEsc) {
    inner.lastEscMs = -1;
    return;
  }
  if (inner.lastEscMs < 0 || Machine.now - inner.lastEscMs > EscTwiceMs) {
    inner.lastEscMs = Machine.now;
    return;
  }
  RecordLine("QUIT");
  if (ScriptedQuitDue()) ++Machine.nextKey;
  throw ProgramEnd{ExitDone};
}

void Press(const KeyPress& press) {
  if (!Machine.buffer.Push(press)) return;
  RecordLine(KeyToken(press));
  if (Machine.inner) LeaveOnEscTwice(press);
}

// A close asked of the program is taken at a look at the keyboard, and
// recorded there.
void TakeClose() {
  RecordLine("QUIT");
  Machine.closeAsked = true;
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
  if (ScriptedQuitDue() && CloseEnds()) EndByQuit();
  const bool closing = Machine.closeRequested && CloseEnds();
  if (ms > 0 && !Machine.liveQuit && !closing) {
    Machine.inWait = true;
    Machine.waitFromMs = Machine.now - ms;
    NoteWindowClosed([ms] { Machine.frontend->PassTime(static_cast<int>(ms)); });
    Machine.inWait = false;
  }
  if (Machine.liveQuit || (Machine.closeRequested && CloseEnds())) EndByQuit();
}

// The window's presses, its Ctrl-Break and a close asked of the program.
// A close comes in its place among the presses: those typed after it wait
// for the program's next look.
void TakeLiveInput() {
  const bool asking = Machine.closeRequested && !CloseEnds();
  for (std::size_t taken = 0; !Machine.queued.empty(); ++taken) {
    if (asking && taken == Machine.closeAfter) break;
    const KeyPress press = Machine.queued.front();
    Machine.queued.pop_front();
    if (!ScriptPending()) Press(press);
  }
  if (Machine.liveBreak) Machine.breakPending = true;
  if (asking) {
    Machine.closeRequested = false;
    TakeClose();
  }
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
    if (key.isQuit && CloseEnds()) EndByQuit();
    ++Machine.nextKey;
    if (key.isQuit) {
      TakeClose();
      continue;
    }
    if (key.isBreak) {
      Machine.breakPending = true;
      break;
    }
    Press(key.press);
  }
  const bool newMoment = Machine.now != Machine.lastLookMs;
  Machine.lastLookMs = Machine.now;
  if (newMoment) TakeLiveInput();
  if (Machine.breakPending) {
    RecordLine("BREAK");
    throw ProgramEnd{ExitBreak};
  }
}

// Window input that came in after the game's last look at this moment.
bool LiveInputHeld() {
  return !Machine.queued.empty() || Machine.liveBreak || Machine.liveQuit || Machine.closeRequested;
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

// What the front end hands over: presses and Ctrl-Break wait for the
// game's next look at the keyboard; a close ends the game at once.
class MachineInput final : public FrontendInput {
 public:
  void Press(const KeyPress& press) override { Machine.queued.push_back(press); }
  void Break() override { Machine.liveBreak = true; }
  [[noreturn]] void Quit() override { throw ProgramEnd{ExitDone, true}; }
  void AskToClose() override {
    if (!Machine.askBeforeClosing) Quit();
    if (!Machine.closeRequested) Machine.closeAfter = Machine.queued.size();
    Machine.closeRequested = true;
  }
  void Point(const PointerEvent& event) override { Machine.pointer.push_back(event); }
};

}  // namespace

FrontendInput& KeyboardInput() {
  static MachineInput input;
  return input;
}

void ArriveAtJump() {
  // The picture stands for the jump's moment until the game goes on.
  Machine.inWait = true;
  Machine.waitFromMs = std::min(Machine.catchUpTo, Machine.now);
  Machine.catchUpTo = -1;
  Machine.frontend->Jumped();
  if (Machine.speakerHz != 0) Machine.frontend->SpeakerOn(Machine.speakerHz);
}

bool KeyWaiting() {
  FeedKeyboard();
  return Machine.buffer.HasByte();
}

// The front end hands the pointer over whenever it looks at its events, as
// it does in KeyWaiting and in every wait.
bool PointerWaiting() {
  return !Machine.pointer.empty();
}

void AskBeforeClosing() {
  Machine.askBeforeClosing = true;
}

bool CloseAsked() {
  const bool asked = Machine.closeAsked;
  Machine.closeAsked = false;
  return asked;
}

PointerEvent ReadPointer() {
  if (Machine.pointer.empty()) return {0, 0, false, false, false};
  PointerEvent event = Machine.pointer.front();
  Machine.pointer.pop_front();
  return event;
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
