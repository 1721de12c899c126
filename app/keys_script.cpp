#include "app/keys_script.h"

#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/machine/runtime.h"

// Read only when it is a regular file: a FIFO, a device or a folder is as
// good as missing.
bool LoadKeysScript(const std::string& option, const std::string& path, KeysScript* script,
                    std::string* error) {
  std::string text;
  std::string why;
  if (ReadRegularFile(path, MaxFileBytes + 1, &text, &why) != FileRead::Read) {
    *error = option + ": cannot read " + ShownText(path);
    return false;
  }
  if (text.size() > MaxFileBytes) {
    *error = option + ": " + ShownText(path) + " is larger than " + std::string(MaxFileSize) +
             ", too large for a keys file";
    return false;
  }
  return ParseKeysFile(text, path, script, error);
}

std::uint32_t RunSeed(std::optional<std::uint32_t> asked, const KeysScript& script) {
  return asked ? *asked : script.seed ? *script.seed : ClockSeed();
}
