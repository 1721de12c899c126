#include "platform/machine/keys_file.h"

#include <utility>

#include "core/key_codes.h"
#include "core/shown_text.h"
#include "platform/machine/whole_number.h"

namespace {

struct NamedKey {
  std::string_view name;
  std::uint8_t first;
  std::uint8_t scan;  // 0 for a single-byte key
};

constexpr NamedKey NamedKeys[] = {
    {"ESC", KeyEsc, 0},
    {"ENTER", KeyEnter, 0},
    {"SPACE", KeySpace, 0},
    {"TAB", KeyTab, 0},
    {"BACKSPACE", KeyBackspace, 0},
    {"UP", ExtendedKeyPrefix, ScanUp},
    {"DOWN", ExtendedKeyPrefix, ScanDown},
    {"LEFT", ExtendedKeyPrefix, ScanLeft},
    {"RIGHT", ExtendedKeyPrefix, ScanRight},
    {"HOME", ExtendedKeyPrefix, ScanHome},
    {"END", ExtendedKeyPrefix, ScanEnd},
    {"PGUP", ExtendedKeyPrefix, ScanPageUp},
    {"PGDN", ExtendedKeyPrefix, ScanPageDown},
    {"INS", ExtendedKeyPrefix, ScanInsert},
    {"DEL", ExtendedKeyPrefix, ScanDelete},
    {"F1", ExtendedKeyPrefix, ScanF1},
    {"F2", ExtendedKeyPrefix, ScanF1 + 1},
    {"F3", ExtendedKeyPrefix, ScanF1 + 2},
    {"F4", ExtendedKeyPrefix, ScanF1 + 3},
    {"F5", ExtendedKeyPrefix, ScanF1 + 4},
    {"F6", ExtendedKeyPrefix, ScanF1 + 5},
    {"F7", ExtendedKeyPrefix, ScanF1 + 6},
    {"F8", ExtendedKeyPrefix, ScanF1 + 7},
    {"F9", ExtendedKeyPrefix, ScanF1 + 8},
    {"F10", ExtendedKeyPrefix, ScanF10},
};

// The line's next field from *at on, empty at the end of the line. Fields
// are taken one at a time, so that a line of millions of keys costs no
// more than the keys themselves.
std::string_view NextField(std::string_view line, std::size_t* at) {
  std::size_t i = *at;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t start = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  *at = i;
  return line.substr(start, i - start);
}

// At least as many as the text's keys: a file of millions of keys is then
// held once, not once and then again while the list grows.
std::size_t MostKeys(std::string_view text) {
  std::size_t fields = 0;
  bool inField = false;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank && !inField) ++fields;
    inField = !blank;
  }
  return fields;
}

bool Refuse(std::string* reason, std::string why) {
  *reason = std::move(why);
  return false;
}

}  // namespace

bool ParseKeyToken(std::string_view token, ScriptedKey* key) {
  key->isBreak = false;
  if (token.size() == 1) {
    key->press = {{static_cast<std::uint8_t>(token[0]), 0}, 1};
    return true;
  }
  if (token == "BREAK") {
    key->isBreak = true;
    key->press = {{0, 0}, 0};
    return true;
  }
  if (token.starts_with("code:")) {
    unsigned value = 0;
    if (!ParseWhole(token.substr(5), &value) || value > 255) return false;
    key->press = {{static_cast<std::uint8_t>(value), 0}, 1};
    return true;
  }
  for (const NamedKey& named : NamedKeys) {
    if (named.name != token) continue;
    if (named.scan == 0)
      key->press = {{named.first, 0}, 1};
    else
      key->press = {{0, named.scan}, 2};
    return true;
  }
  return false;
}

namespace {

// One line of a keys file (its line end taken off), a comment or a blank
// line as well; *lastTime is the time of the last line of keys. False, and
// *reason says why, when the line is none of them.
bool ParseKeysLine(std::string_view line, std::int64_t* lastTime, KeysScript* script,
                   std::string* reason) {
  if (!line.empty() && line[0] == '#') {
    if (line.starts_with(DataCommentStart))
      script->data = std::string(line.substr(DataCommentStart.size()));
    return true;
  }
  std::size_t at = 0;
  std::string_view first = NextField(line, &at);
  if (first.empty()) return true;
  if (first == "seed") {
    std::uint32_t seed = 0;
    std::string_view value = NextField(line, &at);
    if (!ParseWhole(value, &seed) || !NextField(line, &at).empty())
      return Refuse(reason, "a seed line needs one number 0..4294967295");
    script->seed = seed;
    return true;
  }
  std::int64_t time = 0;
  const bool digits = first.find_first_not_of("0123456789") == std::string_view::npos;
  if (digits && (!ParseWhole(first, &time) || time > MaxKeyTimeMs))
    return Refuse(reason, "time " + ShownText(first, 40) +
                              " is past 24 hours of game time (86400000 ms), the latest a key "
                              "may be typed at");
  if (!digits)
    return Refuse(reason, "expected a time in ms, \"seed\" or a comment, found \"" +
                              ShownText(first, 40) + "\"");
  if (time < *lastTime)
    return Refuse(reason, "time " + std::to_string(time) + " is before the line above");
  std::string_view token = NextField(line, &at);
  if (token.empty()) return Refuse(reason, "a time line names at least one key");
  *lastTime = time;
  for (; !token.empty(); token = NextField(line, &at)) {
    ScriptedKey key{time, false, {}};
    if (token == "QUIT")
      key.isQuit = true;
    else if (!ParseKeyToken(token, &key))
      return Refuse(reason, "unknown key \"" + ShownText(token, 40) + "\"");
    script->keys.push_back(key);
  }
  return true;
}

}  // namespace

std::string KeyToken(const KeyPress& press) {
  for (const NamedKey& named : NamedKeys) {
    bool same = press.length == 2 ? named.scan == press.bytes[1] && named.scan != 0
                                  : named.scan == 0 && named.first == press.bytes[0];
    if (same) return std::string(named.name);
  }
  if (press.length == 2)  // an extended key without a name: its two bytes
    return "code:0 code:" + std::to_string(press.bytes[1]);
  std::uint8_t byte = press.bytes[0];
  if (byte > 32 && byte < 127) return std::string(1, static_cast<char>(byte));
  return "code:" + std::to_string(byte);
}

bool ParseKeysFile(std::string_view text, std::string_view name, KeysScript* script,
                   std::string* error) {
  int lineNumber = 0;
  std::int64_t lastTime = 0;
  script->keys.reserve(script->keys.size() + MostKeys(text));
  const bool recording = text.starts_with(RecordingFirstLine);
  while (!text.empty()) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    const bool cut = end == std::string_view::npos;
    std::string_view line = text.substr(0, end);
    text = cut ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t keysBefore = script->keys.size();
    const std::optional<std::uint32_t> seedBefore = script->seed;
    const std::string dataBefore = script->data;
    std::string reason;
    const bool read = (cut && recording) ? false : ParseKeysLine(line, &lastTime, script, &reason);
    if (read) continue;
    if (!cut) {
      *error = ShownText(name) + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    // The last line, cut short: what it may have given is taken back.
    script->keys.resize(keysBefore);
    script->seed = seedBefore;
    script->data = dataBefore;
    script->cutEnd = ShownText(name) + ":" + std::to_string(lineNumber) +
                     ": the file's end was cut off; it is played up to the line before";
  }
  return true;
}
