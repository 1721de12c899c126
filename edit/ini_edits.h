// The initialisation file's levels and treasures: where the game finds
// them (the last NUMBER OF LEVELS and TREASURES it reads, and their values),
// and changes that write only the numbers they change. A key the file
// lacks is added with its value, NUMBER OF LEVELS before TREASURES, since
// the number of treasure values read is the number of levels known then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/file_text.h"

struct IniLayout {
  std::size_t DataEnd = 0;
  bool HasLevels = false;
  std::size_t LevelsKeyStart = 0;
  NumberSpan Levels;
  bool HasTreasures = false;
  std::size_t TreasuresKeyStart = 0;
  std::vector<NumberSpan> Treasures;  // the values the game reads, present in the data
  int LevelsRead = 3;                 // the number of levels when TREASURES was read
};

IniLayout LayOutIni(std::string_view bytes);

using IniEdit = std::optional<std::string>;
// levels 1..10; the treasures line is given a value for each new level
// (level N, N treasures) when it has too few.
IniEdit WithLevels(std::string_view bytes, int levels, std::string* why);
// level as the game counts them, treasures 0..10.
IniEdit WithTreasures(std::string_view bytes, int level, int treasures, std::string* why);
