/*
 * Walks the initialisation file key by key to find the level count and the treasure values, then
 * changes them by splicing text at the places found. WithLevels and WithTreasures each refuse a
 * number out of range with the reason in *why, and otherwise start from a fresh LayOutIni. Both
 * leave a values line that is already there to WithValues, which fills it up and sets one value in
 * it. A result is the whole new text, and the bytes given are not touched.
 */
#include "edit/ini_edits.h"

#include <algorithm>
#include <iterator>

#include "core/state.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace {

// Text put at the data's end, on lines of its own.
std::string AtEnd(std::string_view bytes, std::string_view lines) {
  // The text goes in before a Ctrl-Z, as nothing behind one is read.
  std::size_t end = DataEnd(bytes);
  std::string text = EndsLine(bytes, end) ? "" : std::string(LineEndOf(bytes));
  return Replaced(bytes, end, end, text + std::string(lines));
}

// Each level gets its own number as its treasures, except the one being set: 3 to 5 with level 5
// at 7 gives "3 4 7". Level 0 matches none.
std::string ValuesText(int from, int to, int level, int treasures) {
  std::string text;
  for (int i = from; i <= to; ++i)
    text += (text.empty() ? "" : " ") + std::to_string(i == level ? treasures : i);
  return text;
}

// The treasure values on the line of the first one.
std::size_t ValuesOnFirstLine(std::string_view bytes, const IniLayout& layout) {
  if (layout.Treasures.empty()) return 0;
  // When the line has too few values the reading runs on into the lines below, where the text of
  // the next key may be taken for a number. So only values that start on this line count.
  std::size_t lineEnd = LineEnd(bytes, layout.Treasures.front().Start, layout.DataEnd);
  return static_cast<std::size_t>(
      std::count_if(layout.Treasures.begin(), layout.Treasures.end(),
                    [lineEnd](const NumberSpan& value) { return value.Start < lineEnd; }));
}

// The bytes with the treasures line holding values up to level at least,
// the value of level set (0 for none to set).
std::string WithValues(std::string_view bytes, const IniLayout& layout, int upTo, int level,
                       int treasures) {
  std::string lineEnd(LineEndOf(bytes));
  std::size_t onLine = ValuesOnFirstLine(bytes, layout);
  if (onLine == 0) {
    // No value follows the key: a line of them right after it.
    std::size_t at = NextLine(bytes, layout.TreasuresKeyStart, layout.DataEnd);
    std::string text = ValuesText(1, upTo, level, treasures) + lineEnd;
    if (at >= layout.DataEnd && !EndsLine(bytes, layout.DataEnd)) text = lineEnd + text;
    return Replaced(bytes, at, at, text);
  }
  std::string result(bytes);
  auto have = static_cast<int>(onLine);
  if (have < upTo) {
    // Missing values go behind the last one on the line: "1 2" with level 4 set to 9 becomes "1 2
    // 3 9".
    std::size_t at = layout.Treasures[onLine - 1].End;
    result = Replaced(result, at, at, " " + ValuesText(have + 1, upTo, level, treasures));
  }
  // This value stands before anything appended above, so its offsets still hold in result.
  if (level >= 1 && level <= have) {
    const NumberSpan& value = layout.Treasures[static_cast<std::size_t>(level) - 1];
    result = Replaced(result, value.Start, value.End, std::to_string(treasures));
  }
  return result;
}

}  // namespace

IniLayout LayOutIni(std::string_view bytes) {
  IniLayout layout;
  TextFile file = TextOf(std::string(bytes));
  layout.DataEnd = file.Data.size();
  // Stays -1 until a count is known, so that a TREASURES standing before any NUMBER OF LEVELS is
  // read with the default.
  int levels = -1;
  // As the game reads the file: each key line, then the value it reads.
  do {
    std::size_t start = file.Position;
    std::string key = ReadString(file, MaxNameLength);
    SkipLine(file);
    // continue goes to the test at the loop's end, so an empty or ! line at the end of the data
    // still ends the walk.
    if (key.empty() || key[0] == '!') continue;
    if (key == IniKeys[IniNumberOfLevels]) {
      layout.HasLevels = true;
      layout.LevelsKeyStart = start;
      layout.Levels = ReadNumberSpan(file);
      SkipLine(file);
      levels = std::min(layout.Levels.Value, MaxLevels);
    } else if (key == IniKeys[IniTreasures]) {
      layout.HasTreasures = true;
      layout.TreasuresKeyStart = start;
      // A later TREASURES takes the place of an earlier one and does not add to its values.
      layout.Treasures.clear();
      if (levels == -1) levels = DefaultLevelCount;
      layout.LevelsRead = levels;
      for (int i = 1; i <= levels; ++i) {
        NumberSpan value = ReadNumberSpan(file);
        if (value.Start >= layout.DataEnd) break;
        layout.Treasures.push_back(value);
      }
      SkipLine(file);
    } else if (std::find(std::begin(IniKeys), std::end(IniKeys), key) != std::end(IniKeys)) {
      SkipLine(file);  // a file name
    }
  } while (!::AtEnd(file));
  return layout;
}

IniEdit WithLevels(std::string_view bytes, int levels, std::string* why) {
  if (levels < 1 || levels > MaxLevels) {
    *why = "a game has 1 to 10 levels";
    return std::nullopt;
  }
  IniLayout layout = LayOutIni(bytes);
  std::string lineEnd(LineEndOf(bytes));
  std::string result;
  std::string value = std::to_string(levels);
  if (layout.HasLevels && layout.Levels.Start < layout.DataEnd) {
    result = Replaced(bytes, layout.Levels.Start, layout.Levels.End, value);
  } else if (layout.HasLevels) {
    // The key is there but the data ends before a value, so the value alone is put at the end.
    result = AtEnd(bytes, value + lineEnd);
  } else if (layout.HasTreasures) {
    std::size_t at = layout.TreasuresKeyStart;
    result =
        Replaced(bytes, at, at,
                 std::string(IniKeys[IniNumberOfLevels]) + lineEnd + value + lineEnd + lineEnd);
  } else {
    result = AtEnd(bytes, std::string(IniKeys[IniNumberOfLevels]) + lineEnd + value + lineEnd);
  }
  // Laid out again, since the places have moved and the new count decides how many values are
  // read. If TREASURES was read with another count, its line is left alone. Going from 3 to 5
  // levels turns "1 2 3" into "1 2 3 4 5"; going back to 3 leaves the last two on the line,
  // unread.
  IniLayout now = LayOutIni(result);
  if (now.HasTreasures && now.LevelsRead == levels &&
      ValuesOnFirstLine(result, now) < static_cast<std::size_t>(levels))
    result = WithValues(result, now, levels, 0, 0);
  return result;
}

IniEdit WithTreasures(std::string_view bytes, int level, int treasures, std::string* why) {
  if (treasures < 0 || treasures > MaxTreasures) {
    *why = "a level has 0 to 10 treasures";
    return std::nullopt;
  }
  IniLayout layout = LayOutIni(bytes);
  // The count that TREASURES was read with goes first, even if a NUMBER OF LEVELS further down
  // says otherwise.
  int levels = layout.HasTreasures ? layout.LevelsRead
               : layout.HasLevels  ? std::clamp(layout.Levels.Value, 1, MaxLevels)
                                   : DefaultLevelCount;
  if (level < 1 || level > levels) {
    *why = "there are levels 1 to " + std::to_string(levels);
    return std::nullopt;
  }
  std::string lineEnd(LineEndOf(bytes));
  // At the end the new key stands behind any NUMBER OF LEVELS. It gets a value for every level:
  // with 3 levels and level 2 set to 7, "1 7 3".
  if (!layout.HasTreasures)
    return AtEnd(bytes, std::string(IniKeys[IniTreasures]) + lineEnd +
                            ValuesText(1, levels, level, treasures) + lineEnd);
  // The line is filled only as far as this level, not up to the full count.
  return WithValues(bytes, layout, level, level, treasures);
}
