// The settings file's reader: whatever the file holds, every warning is
// one clean line (no control bytes, well-formed UTF-8, short), and reading
// it, with what the first run does after, never changes the file.
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "core/machine.h"
#include "fuzz/fuzz_support.h"

namespace {

// The whole of the file behind the name, as it is now.
std::string Contents(const std::string& name) {
  std::string data;
  std::string why;
  Require(ReadRegularFile(name, MaxFileBytes + 1, &data, &why) == FileRead::Read,
          "the settings file can be read");
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string& name = AsFile(bytes);
  WindowSettings settings;
  std::vector<std::string> warnings;
  SettingsFile file = LoadSettingsFile(name, &settings, &warnings);
  MakeSettingsFile(&file, &warnings);
  Require(file.writable, "a settings file within the limit may be written back");
  for (const std::string& warning : warnings) {
    Require(warning.rfind(name + ":", 0) == 0, "a warning names the file");
    Require(warning.size() <= 600, "a warning is short");
    Require(IsOneCleanLine(warning), "a warning is one clean line");
  }
  Require(settings.volume >= 0 && settings.volume <= 100, "the volume is 0 to 100");
  Require(Contents(name) == bytes, "reading never changes the file");
  return 0;
}
