// The keys file: an accepted file gives keys in time order within the
// clock's range, each of whose token reads back as the same key; a refused
// one gives one short line naming the file and the line.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/machine/keys_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  KeysScript script;
  std::string error;
  if (!ParseKeysFile(text, "f.keys", &script, &error)) {
    Require(error.rfind("f.keys:", 0) == 0, "an error names the file");
    Require(error.find('\n') == std::string::npos && error.size() < 200,
            "an error is one short line");
    return 0;
  }
  std::int64_t last = 0;
  for (const ScriptedKey& key : script.keys) {
    Require(key.timeMs >= last && key.timeMs <= MaxKeyTimeMs, "keys come in time order");
    last = key.timeMs;
    if (key.isBreak || key.isQuit) continue;
    // An extended key without a name is written as its two bytes.
    std::string token = KeyToken(key.press);
    std::vector<std::uint8_t> bytes;
    for (std::size_t start = 0; start <= token.size();) {
      std::size_t end = std::min(token.find(' ', start), token.size());
      ScriptedKey again{};
      Require(ParseKeyToken(token.substr(start, end - start), &again), "a key's token reads back");
      for (int i = 0; i < again.press.length; ++i) bytes.push_back(again.press.bytes[i]);
      start = end + 1;
    }
    Require(bytes == std::vector<std::uint8_t>(key.press.bytes, key.press.bytes + key.press.length),
            "a key's token reads back as the same key");
  }
  return 0;
}
