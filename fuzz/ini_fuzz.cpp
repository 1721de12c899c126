// The initialisation file: whatever it holds, the settings come out in the
// ranges the level set-up and the driver count on, and the data check
// reads it to the end without a fault.
#include <string>

#include "core/state.h"
#include "files/data_check.h"
#include "files/ini_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshMachine(1);
  const std::string& name = AsFile(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(ReadIniSettings(name), "a regular file is read");
  Require(LevelCount >= 1 && LevelCount <= MaxLevels, "1 to 10 levels");
  for (int i = 1; i <= LevelCount; ++i)
    Require(TreasuresPerLevel[i] >= 0 && TreasuresPerLevel[i] <= MaxTreasures,
            "0 to 10 treasures a level");
  for (const std::string* file : {&HighScoreFileName, &FiguresFileName, &BoardFileName})
    Require(!file->empty() && file->size() <= MaxNameLength, "names of 1 to 80 characters");
  // The check reads the files the settings name as the game would: only
  // regular files, and at most 4 MiB of each.
  std::vector<std::string> lines = CheckDataFiles(name);
  for (const std::string& line : lines)
    Require(line.find('\n') == std::string::npos && line.size() < 1000,
            "a check line is one short line");
  return 0;
}
