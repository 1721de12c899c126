// Keys files: the scripted keyboard of a headless run, and what a recorded
// window run writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/key_press.h"

// The latest time a keys file may type a key at: 24 hours of game time,
// far beyond any game played (a recording of a whole evening is a few
// hours), and short enough that a run of the file to its last key and the
// stop after it (for any mode: headless, a video, the replay player's
// passes, the page) ends in bounded time.
constexpr std::int64_t MaxKeyTimeMs = 86'400'000;  // 24 hours

struct ScriptedKey {
  std::int64_t timeMs;
  bool isBreak;
  KeyPress press;  // unless isBreak or isQuit
  // QUIT: the window was closed (or the game told to stop) at this time.
  // A recording has it as its last key; in any keys file it may stand
  // anywhere, and the run ends there as the window's did: what comes after
  // it is never typed.
  bool isQuit = false;
};

struct KeysScript {
  std::optional<std::uint32_t> seed;
  std::vector<ScriptedKey> keys;
  // What a recording's "# data ..." comment says of the data files it was
  // played with; empty when it says nothing (hand-written, or older).
  std::string data;
  // Said once when the file's last line was cut short (the disk filled up
  // while recording): "NAME:LINE: ...". The line is left out and the whole
  // lines before it are played.
  std::string cutEnd;
};

// A recording's first line, as the recorder writes it.
constexpr std::string_view RecordingFirstLine = "# flonkard recording\n";

// The comment that carries a recording's data files, before its fields.
constexpr std::string_view DataCommentStart = "# data ";

// Parses a keys file's text. On an error returns false with
// "NAME:LINE: reason" in *error. A last line without its line end that
// does not read, or any such line of a recording (which ends every line),
// was cut short: it is left out, and script->cutEnd says so.
bool ParseKeysFile(std::string_view text, std::string_view name, KeysScript* script,
                   std::string* error);

// One key token: a single character, a name (ESC, UP, F1, ...), code:N or BREAK.
bool ParseKeyToken(std::string_view token, ScriptedKey* key);

// The token that ParseKeyToken reads back as this press.
std::string KeyToken(const KeyPress& press);
