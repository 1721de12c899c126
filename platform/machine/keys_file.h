// Keys files: the scripted keyboard of a headless run, and what a recorded
// window run writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/key_press.h"

// Far beyond any game (about 285 million years), and far enough below the
// clock's limit that adding the default stop cannot overflow.
constexpr std::int64_t MaxKeyTimeMs = 9'000'000'000'000'000'000;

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
};

// The comment that carries a recording's data files, before its fields.
constexpr std::string_view DataCommentStart = "# data ";

// Parses a keys file's text. On an error returns false with
// "NAME:LINE: reason" in *error.
bool ParseKeysFile(std::string_view text, std::string_view name, KeysScript* script,
                   std::string* error);

// One key token: a single character, a name (ESC, UP, F1, ...), code:N or BREAK.
bool ParseKeyToken(std::string_view token, ScriptedKey* key);

// The token that ParseKeyToken reads back as this press.
std::string KeyToken(const KeyPress& press);
