// The high-score file: any file reads as some table, a table written and
// read back is the same, in nine tidy lines, and a second game's save
// keeps the higher score of every level.
#include <algorithm>
#include <cstdio>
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
  // Element 0 comes along in the copy, but the levels run from 1, so the round-trip comparison
  // leaves it out.
  std::copy(std::begin(HighScore), std::end(HighScore), table);

  HighScoreFileName = ScratchFolder() + "/highscor.dat";
  // The scratch name is the same for every input. A save keeps the higher scores already in the
  // file, so one left by the last input would mix into this table.
  std::remove(HighScoreFileName.c_str());
  WriteHighScores();
  // Zeroed so that the scores compared next can only have come from the file.
  std::fill(std::begin(HighScore), std::end(HighScore), 0);
  ReadHighScores();
  Require(std::equal(std::begin(HighScore) + 1, std::end(HighScore), table + 1),
          "a table written and read back is the same");
  std::string expected;
  for (int s = 1; s <= SkillLevels; ++s) expected += std::to_string(table[s]) + "\r\n";
  std::FILE* written = std::fopen(HighScoreFileName.c_str(), "rb");
  Require(written != nullptr, "the saved file is there");
  // Nine scores of at most five digits, each with CR and LF, take 63 bytes, so there is room for
  // surplus output to show up in the comparison.
  char buffer[128];
  std::size_t got = std::fread(buffer, 1, sizeof buffer, written);
  std::fclose(written);
  Require(std::string(buffer, got) == expected, "the saved file is nine tidy lines");

  std::uint16_t other[SkillLevels + 1] = {};
  // The table mirrored: 5 at level 1 and 8 at level 9 become 8 and 5, and the merged file must
  // then hold 8 at both.
  for (int s = 1; s <= SkillLevels; ++s) other[s] = table[SkillLevels + 1 - s];
  std::copy(std::begin(other), std::end(other), HighScore);
  WriteHighScores();
  Require(std::equal(std::begin(HighScore), std::end(HighScore), other),
          "a save leaves the game's own table as it is");
  ReadHighScores();
  for (int s = 1; s <= SkillLevels; ++s)
    Require(HighScore[s] == std::max(table[s], other[s]), "a save keeps the higher of each level");
  return 0;
}
