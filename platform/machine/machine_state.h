// The machine's own state behind the operations the game calls. Only the
// runtime and the tests' access to a headless machine look inside.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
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

struct MachineState {
  std::int64_t now = 0;
  std::uint32_t seed = 0;
  std::mt19937 generator;
  std::deque<double> scriptedRandom;  // handed out before the generator's numbers
  std::vector<ScriptedKey> script;
  std::size_t nextKey = 0;
  std::int64_t untilMs = std::numeric_limits<std::int64_t>::max();
  KeyboardBuffer buffer;
  std::deque<KeyPress> queued;  // from the front end, not yet in the buffer
  bool breakPending = false;
  bool liveBreak = false;        // Ctrl-Break in the window, not yet taken
  bool liveQuit = false;         // the window closed while the game looked at its keys
  std::int64_t lastLookMs = -1;  // when the game last looked at the keyboard
  OutputFile trace;
  std::function<void(std::string_view)> traceSink;
  OutputFile record;  // --record: every press as it enters the buffer
  std::vector<ShotRequest> shots;
  std::vector<bool> shotTaken;
  bool shotFailed = false;  // a shot could not be written: the run fails
  std::unique_ptr<Frontend> frontend;
};

extern MachineState Machine;
