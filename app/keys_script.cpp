/*
 * Reads a keys file whole and parses it into a KeysScript, and chooses the run's seed. Each way of
 * failing puts one message in *error, beginning with the option's name except where the parser
 * writes its own.
 */
#include "app/keys_script.h"

#include <cstdio>

#include "core/machine.h"
#include "core/shown_text.h"
#include "platform/machine/runtime.h"

// Read only when it is a regular file: a FIFO, a device or a folder is as
// good as missing.
bool LoadKeysScript(const std::string& option, const std::string& path, KeysScript* script,
                    std::string* error) {
  std::string text;
  std::string why;
  // Asking for one byte more than is allowed tells a file of exactly MaxFileBytes, which passes,
  // from a longer one.
  switch (ReadRegularFile(path, MaxFileBytes + 1, &text, &why)) {
    case FileRead::Read:
      break;
    case FileRead::Missing:
      *error = option + ": cannot read " + ShownText(path) + ": no such file";
      return false;
    case FileRead::NotRegular:
      *error = option + ": cannot read " + ShownText(path) + ": not a regular file";
      return false;
    case FileRead::Refused:
      *error = option + ": cannot read " + ShownText(path) + ": " + why;
      return false;
  }
  if (text.size() > MaxFileBytes) {
    *error = option + ": " + ShownText(path) + " is larger than " + std::string(MaxFileSize) +
             ", too large for a keys file";
    return false;
  }
  if (!ParseKeysFile(text, path, script, error)) return false;
  if (!script->cutEnd.empty()) std::fprintf(stderr, "flonkard: %s\n", script->cutEnd.c_str());
  return true;
}

std::uint32_t RunSeed(std::optional<std::uint32_t> asked, const KeysScript& script) {
  // Tests whether a seed is set, not its value, so a seed of 0 is kept.
  return asked ? *asked : script.seed ? *script.seed : ClockSeed();
}
