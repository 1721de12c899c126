// The high-score file: any file reads as some table, and a table written
// and read back is the same, in nine tidy lines.
#include <string>

#include "core/state.h"
#include "files/high_scores.h"
#include "fuzz/fuzz_support.h"
#include "platform/machine/program_end.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshMachine(1);
  HighScoreFileName = AsFile(std::string_view(reinterpret_cast<const char*>(data), size));
  ReadHighScores();
  Require(HighScoreFileKept.empty(), "a regular file may be saved");
  std::uint16_t table[SkillLevels + 1];
  std::copy(std::begin(HighScore), std::end(HighScore), table);

  HighScoreFileName = ScratchFolder() + "/highscor.dat";
  WriteHighScores();
  std::fill(std::begin(HighScore), std::end(HighScore), 0);
  ReadHighScores();
  Require(std::equal(std::begin(HighScore) + 1, std::end(HighScore), table + 1),
          "a table written and read back is the same");
  std::string expected;
  for (int s = 1; s <= SkillLevels; ++s) expected += std::to_string(table[s]) + "\r\n";
  std::FILE* written = std::fopen(HighScoreFileName.c_str(), "rb");
  Require(written != nullptr, "the saved file is there");
  char buffer[128];
  std::size_t got = std::fread(buffer, 1, sizeof buffer, written);
  std::fclose(written);
  Require(std::string(buffer, got) == expected, "the saved file is nine tidy lines");
  return 0;
}
