#include "files/high_scores.h"

#include <string>

#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/text_file.h"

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
  for (int s = 1; s <= SkillLevels; ++s) {
    HighScore[s] = static_cast<std::uint16_t>(ReadNumber(file));
    SkipLine(file);
  }
}

// The file is replaced as a whole, so a failure part-way leaves the old
// table on disk rather than an empty or cut-short file.
void WriteHighScores() {
  if (!HighScoreFileKept.empty()) {
    if (!HighScoreFileKeptSaid) {
      ConsoleWrite("\aHigh scores file (" + ShownText(HighScoreFileName) +
                   ") NOT SAVED: " + HighScoreFileKept + "\r\n");
    }
    HighScoreFileKeptSaid = true;
    return;
  }
  std::string contents;
  for (int s = 1; s <= SkillLevels; ++s) contents += NumberLine(HighScore[s]);
  std::string why;
  std::string_view name = std::string_view(HighScoreFileName).substr(0, OpenNameLength);
  if (!ReplaceFileAtomically(name, contents, &why)) {
    ConsoleWrite("\aHigh scores file (" + ShownText(HighScoreFileName) + ") NOT SAVED: " + why +
                 "\r\n");
  }
}
