// The machine's own state behind the operations the game calls. Only the
// runtime and the tests' access to a headless machine look inside.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/keyboard_buffer.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/runtime.h"

// The trace or the recording: a write that fails is remembered, so that
// the run ends as a failure rather than with a file cut short.
struct OutputFile {
  std::FILE* stream = nullptr;
  std::string name;
  int error = 0;  // errno of the first failed write
};

// A game played inside the program (the editor's test play), recorded on
// its own from its start, its times counted from there.
struct InnerGame {
  std::int64_t fromMs = 0;
  std::uint32_t outerSeed = 0;  // the run's, given back at the game's end
  std::string recording;
  std::int64_t lastEscMs = -1;  // the Esc just before, if the last press was one
};

struct MachineState {
  std::int64_t now = 0;
  std::uint32_t seed = 0;
  std::mt19937 generator;
  std::deque<double> scriptedRandom;  // handed out before the generator's numbers
  std::vector<ScriptedKey> script;
  std::size_t nextKey = 0;
  std::int64_t untilMs = std::numeric_limits<std::int64_t>::max();
  KeyboardBuffer buffer;
  std::deque<KeyPress> queued;       // from the front end, not yet in the buffer
  std::deque<PointerEvent> pointer;  // the mouse, for the editor
  bool breakPending = false;
  bool liveBreak = false;        // Ctrl-Break in the window, not yet taken
  bool liveQuit = false;         // the window closed while the game looked at its keys
  std::int64_t lastLookMs = -1;  // when the game last looked at the keyboard
  // Closing asked of the program rather than ending it (the editor's).
  bool askBeforeClosing = false;
  bool closeRequested = false;  // by the window, not yet taken,
  std::size_t closeAfter = 0;   // after this many of the queued presses
  bool closeAsked = false;      // taken, for the program to see
  std::optional<InnerGame> inner;
  std::uint32_t innerGames = 0;  // played so far in this run
  OutputFile trace;
  std::function<void(std::string_view)> traceSink;
  std::function<void(std::string_view)> recordSink;
  OutputFile record;  // --record: every press as it enters the buffer
  std::vector<ShotRequest> shots;
  std::vector<bool> shotTaken;
  bool shotFailed = false;  // a shot could not be written: the run fails
  std::unique_ptr<Frontend> frontend;

  // Watching a recording: every jump plays the game again from the start,
  // caught up without the front end to catchUpTo, where the front end takes
  // over (at the first wait that spans it, the moment a shot there shows).
  bool watching = false;
  bool leaveFiles = false;      // the game's files are never written (a video)
  std::int64_t catchUpTo = -1;  // -1: the front end follows the game
  bool displayOpen = false;
  int speakerHz = 0;          // the tone sounding now, 0 for none
  bool consoleQuiet = false;  // the start-up's words said once, not at every jump
  std::string recordedData;   // for the recording's data line, at every start
  // While the front end passes a wait in real time, the picture is that of
  // the wait's start: the moment it shows.
  bool inWait = false;
  std::int64_t waitFromMs = 0;
};

// Where the front end hands the player's input.
FrontendInput& KeyboardInput();

// The run that caught up hands the game over to the front end.
void ArriveAtJump();

// Everything of a run put back as it was when the machine was started,
// the trace and the recording begun afresh.
void StartRunAgain();

extern MachineState Machine;
