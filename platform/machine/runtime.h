// Setting the machine up for a run and closing it down, for main.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/keys_file.h"

// A picture of the screen to write as a PNG: at a moment of the virtual
// clock, or at the end of the run.
struct ShotRequest {
  bool atEnd;
  std::int64_t ms;
  std::string path;
};

struct MachineSetup {
  std::uint32_t seed = 0;
  std::vector<ScriptedKey> script;  // the headless keyboard, or a recording a window replays
  std::int64_t untilMs = std::numeric_limits<std::int64_t>::max();
  std::string traceFile;  // empty: no trace file
  // Also given every trace line, with its time stamp and without LF.
  std::function<void(std::string_view)> traceSink;
  std::string recordFile;    // empty: no recording
  std::string recordedData;  // the data files' fingerprint, for the recording's data line
  // Also given the recording as it is written, a line at a time with its
  // LF, whether a file is written or not (a score client sends it).
  std::function<void(std::string_view)> recordSink;
  // The game's own files (the high scores) are read but never written: a
  // video of a recording is no game of the player's.
  bool leaveFiles = false;
  std::vector<ShotRequest> shots;
  std::unique_ptr<Frontend> frontend;  // null: headless
};

// False with a reason when the trace or recording file cannot be created.
bool StartMachine(MachineSetup setup, std::string* why);

// Writes the shots due at the end and the trace's last line; shuts the
// front end. Returns code, the program's exit code, or 1 when the trace or
// the recording could not be written completely (said on the console).
int FinishMachine(int code);

// Ends the program at once with code, the trace's last line and the
// recording written, without a word to the front end: for a front end
// whose display is gone, where closing it would never return.
[[noreturn]] void EndAtOnce(int code);
// The same for a display that is gone under the game (the X server ended,
// or the game's connection to it killed, as xkill does): the recording
// ends first as a closed window's does, QUIT at this moment, so that it
// replays to the moment the game ended.
[[noreturn]] void EndAtOnceWithoutDisplay(int code);

// The default --until: 600000 ms after the last scripted key (after 0 when none).
constexpr std::int64_t DefaultStopAfterMs = 600000;
// The latest any run stops: the default stop after the latest key a keys
// file may have.
constexpr std::int64_t LatestStopMs = MaxKeyTimeMs + DefaultStopAfterMs;
std::int64_t DefaultUntilMs(const std::vector<ScriptedKey>& script);

// A seed from the time of day.
std::uint32_t ClockSeed();
