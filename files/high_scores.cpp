#include "files/high_scores.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/text_file.h"

namespace {

using Table = std::uint16_t[SkillLevels + 1];

void ReadTable(TextFile& file, Table& table) {
  for (int s = 1; s <= SkillLevels; ++s) {
    table[s] = static_cast<std::uint16_t>(ReadNumber(file));
    SkipLine(file);
  }
}

void SayNotSaved(const std::string& why) {
  ConsoleWrite("\aHigh scores file (" + ShownText(HighScoreFileName) + ") NOT SAVED: " + why +
               "\r\n");
}

}  // namespace

void ReadHighScores() {
  TextFile file;
  FileRead outcome = FileRead::Missing;
  std::string why;
  HighScoreFileKept.clear();
  HighScoreFileKeptSaid = false;
  if (!FileExists(HighScoreFileName) || !OpenTextFile(file, HighScoreFileName, &outcome, &why)) {
    if (outcome == FileRead::Refused) HighScoreFileKept = why;
    if (outcome == FileRead::NotRegular) HighScoreFileKept = "not a regular file";
    ConsoleWrite("\aHigh scores file (" + ShownText(HighScoreFileName) + ") NOT FOUND\r\n");
    return;
  }
  ReadTable(file, HighScore);
}

// Another game may have saved the file since this one read it: the table
// written keeps, for every skill level, the higher of its score on disk
// and this game's. The file is replaced as a whole, so a failure part-way
// leaves the old table on disk rather than an empty or cut-short file.
void WriteHighScores() {
  if (!HighScoreFileKept.empty()) {
    if (!HighScoreFileKeptSaid) SayNotSaved(HighScoreFileKept);
    HighScoreFileKeptSaid = true;
    return;
  }
  auto merged = [](std::string_view current, bool exists) -> std::optional<std::string> {
    Table onDisk = {};
    if (exists) {
      TextFile file = TextOf(std::string(current));
      ReadTable(file, onDisk);
    }
    std::string contents;
    for (int s = 1; s <= SkillLevels; ++s)
      contents += NumberLine(std::max(HighScore[s], onDisk[s]));
    return contents;
  };
  std::string why;
  std::string_view name = std::string_view(HighScoreFileName).substr(0, OpenNameLength);
  if (FileIsHeld(name)) {
    std::string held;
    ReadDataFile(name, &held, &why);
    ReplaceHeldFile(name, merged(held, true).value_or(held));
    return;
  }
  switch (RewriteFile(name, MaxFileBytes, merged, &why)) {
    case FileSave::Saved:
    case FileSave::Left:
      return;
    case FileSave::Failed:
      SayNotSaved(why);
      return;
    case FileSave::NeverReplaced:
      // Said once: every later save would meet the same entry.
      HighScoreFileKept = why;
      HighScoreFileKeptSaid = true;
      SayNotSaved(why);
      return;
  }
}
