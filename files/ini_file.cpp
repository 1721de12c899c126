/*
 * Sets the game's shared settings from a file of key lines with their values on the lines after,
 * and fills the gaps with defaults. ReadIniSettings first marks the settings as not given, lets
 * ReadSettings overwrite what the file names, then adds the defaults and last forces the ranges.
 * ReadIniFile does the same and writes a console message when the file could not be read.
 */
#include "files/ini_file.h"

#include <string>

#include "core/machine.h"
#include "core/shown_text.h"
#include "core/state.h"
#include "files/text_file.h"

namespace {

constexpr std::int16_t NotGiven = -1;

void ReadName(TextFile& file, std::string& name) {
  name = ReadString(file, MaxNameLength);
  SkipLine(file);
}

// A key that matches none consumes nothing more, so ReadSettings takes the line after it as the
// next key.
void ReadKeyValue(TextFile& file, const std::string& key) {
  if (key == IniKeys[IniHighScoreFile]) {
    ReadName(file, HighScoreFileName);
  } else if (key == IniKeys[IniFiguresFile]) {
    ReadName(file, FiguresFileName);
  } else if (key == IniKeys[IniMazeFile]) {
    ReadName(file, BoardFileName);
  } else if (key == IniKeys[IniNumberOfLevels]) {
    LevelCount = ReadNumber(file);
    SkipLine(file);
    // Capped at once because TREASURES uses the count as its loop bound and would otherwise index
    // beyond MaxLevels.
    if (LevelCount > MaxLevels) LevelCount = MaxLevels;
  } else if (key == IniKeys[IniTreasures]) {
    // The number of values is the level count known at this point.
    if (LevelCount == NotGiven) LevelCount = DefaultLevelCount;
    for (int i = 1; i <= LevelCount; ++i) TreasuresPerLevel[i] = ReadNumber(file);
    SkipLine(file);
  }
}

void ReadSettings(TextFile& file) {
  do {
    std::string key = ReadString(file, MaxNameLength);
    SkipLine(file);
    if (!key.empty() && key[0] != '!') ReadKeyValue(file, key);
  } while (!AtEnd(file));
}

// The level set-up and the driver count on 1..10 levels and 0..10 treasures.
void KeepSettingsInRange() {
  if (LevelCount < 1) LevelCount = 1;
  if (LevelCount > MaxLevels) LevelCount = MaxLevels;
  // Needs LevelCount already in range. An entry still at -1 becomes its level number, so level 4
  // without a value gets 4 treasures; a 0 stays 0.
  for (int i = 1; i <= LevelCount; ++i) {
    if (TreasuresPerLevel[i] < 0) TreasuresPerLevel[i] = static_cast<std::int16_t>(i);
    if (TreasuresPerLevel[i] > MaxTreasures) TreasuresPerLevel[i] = MaxTreasures;
  }
}

}  // namespace

bool ReadIniSettings(std::string_view commandLineName) {
  IniFileName = commandLineName.empty() ? std::string(DefaultIniFile)
                                        : std::string(commandLineName.substr(0, MaxNameLength));
  HighScoreFileName.clear();
  FiguresFileName.clear();
  BoardFileName.clear();
  LevelCount = NotGiven;
  for (int i = 1; i <= MaxLevels; ++i) TreasuresPerLevel[i] = NotGiven;

  TextFile file;
  bool found = FileExists(IniFileName) && OpenTextFile(file, IniFileName);
  if (found) ReadSettings(file);

  if (HighScoreFileName.empty()) HighScoreFileName = DefaultFileNames[IniHighScoreFile];
  if (FiguresFileName.empty()) FiguresFileName = DefaultFileNames[IniFiguresFile];
  if (BoardFileName.empty()) BoardFileName = DefaultFileNames[IniMazeFile];
  if (LevelCount == NotGiven) LevelCount = DefaultLevelCount;
  // TREASURES fills entry 1 first, so this entry stands for the whole list; gaps further on are
  // left to KeepSettingsInRange.
  if (TreasuresPerLevel[1] == NotGiven) {
    for (int i = 1; i <= LevelCount; ++i) TreasuresPerLevel[i] = static_cast<std::int16_t>(i);
  }
  KeepSettingsInRange();
  return found;
}

void ReadIniFile(std::string_view commandLineName) {
  if (!ReadIniSettings(commandLineName))
    ConsoleWrite("\aInitialisation file (" + ShownText(IniFileName) + ") NOT FOUND\r\n");
}
