/*
 * Walks the data files with the same readers the game uses and describes where the game would
 * change, drop or misplace what was written. CheckDataFiles first lets ReadIniSettings set the
 * file names, then runs one check after another, all adding to one list. Inside a check the
 * TextFile's position is the shared state: a step must consume exactly what the game's reader
 * would, or later findings describe the wrong text. For the initialisation file, IniCheck carries
 * what earlier keys set to the later ones.
 */
#include "files/data_check.h"

#include <algorithm>
#include <cctype>

#include "core/state.h"
#include "files/board_check.h"
#include "files/check_report.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace {

// The key a line names when blanks around it and case are not minded.
std::string_view LooseKey(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  for (std::string_view key : IniKeys) {
    // The sizes are compared first because std::equal reads as many characters of text as the key
    // has. The casts keep bytes above 127 from reaching toupper as negative values.
    if (key.size() == text.size() &&
        std::equal(key.begin(), key.end(), text.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        }))
      return key;
  }
  return {};
}

// The rest of the line from position on, up to its line end.
std::size_t LineLength(const TextFile& file, std::size_t position) {
  // The position must not lie past the end of the data, or the subtraction below wraps round.
  std::size_t end = file.Data.find('\r', position);
  return (end == std::string::npos ? file.Data.size() : end) - position;
}

void CheckName(TextFile& file, CheckReport& report, std::string_view defaultName) {
  std::size_t start = file.Position;
  // Measured before reading, since ReadString stops at MaxNameLength and would hide the line's
  // real length.
  std::size_t length = LineLength(file, start);
  std::string name = ReadString(file, MaxNameLength);
  SkipLine(file);
  // Returning here also guards front() and back() below, which need at least one character.
  if (name.empty()) {
    report.At(file, start, "no name: the game uses " + std::string(defaultName));
    return;
  }
  if (length > OpenNameLength)
    report.At(file, start,
              "the name is " + std::to_string(length) +
                  " characters long: only the first 79 name the file");
  if (std::size_t nul = name.find('\0'); nul != std::string::npos)
    report.At(file, start, "the name holds a NUL: it ends there");
  else if (std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
    report.At(file, start, "the name " + Quoted(name) + " holds control characters");
  if (name.front() == ' ' || name.back() == ' ')
    report.At(file, start, "the name " + Quoted(name) + " has blanks at its start or end");
}

// A -1 marks a count not yet known, and a 0 in the line fields a key not yet seen, since line
// numbers start at 1.
struct IniCheck {
  int levelCount = -1;    // as the game holds it while reading
  int treasuresFor = -1;  // how many values TREASURES gave
  int treasuresLine = 0;
  int levelsLine = 0;
  int keyLines[std::size(IniKeys)] = {};
};

void CheckLevels(TextFile& file, CheckReport& report, IniCheck& ini) {
  NumberRead number = ReadNumberText(file);
  SkipLine(file);
  ini.levelsLine = report.LineOf(file, number.Start);
  CheckNumber(file, number, report, "the number of levels");
  // Capped above but not below, as in ReadKeyValue: a count of 0 makes a following TREASURES take
  // no values, and is raised to 1 only when the reading is over.
  ini.levelCount = std::min<int>(number.Value, MaxLevels);
  if (number.Value < 1 || number.Value > MaxLevels)
    report.AtLine(ini.levelsLine, std::to_string(number.Value) + " levels: the game plays " +
                                      std::to_string(number.Value < 1 ? 1 : MaxLevels) +
                                      " (1 to 10)");
}

// Takes as many numbers as there are levels known at this point, so a NUMBER OF LEVELS further
// down comes too late to change how many are read. Line ends do not stop it: with 3 levels and the
// line "2 4", the third value comes from the next line, even if that line holds a key, which then
// reads as 0.
void CheckTreasures(TextFile& file, CheckReport& report, IniCheck& ini) {
  if (ini.levelCount == -1) ini.levelCount = 3;
  ini.treasuresFor = ini.levelCount;
  int firstLine = 0;
  for (int i = 1; i <= ini.levelCount; ++i) {
    NumberRead number = ReadNumberText(file);
    std::string what = "the number of treasures of level " + std::to_string(i);
    if (number.Start >= file.Data.size()) {
      report.AtLine(firstLine, "the data ends before " + what + ": it and the rest read as 0");
      break;
    }
    int line = report.LineOf(file, number.Start);
    if (i == 1) firstLine = ini.treasuresLine = line;
    if (line != firstLine) {
      report.AtLine(line, what + " are read from this line: the line of values ended early");
      // Moved on so that further values from this same line are not reported again.
      firstLine = line;
    }
    if (!CheckNumber(file, number, report, what)) continue;
    if (number.Value < 0 || number.Value > MaxTreasures)
      report.AtLine(line, what + " is " + std::to_string(number.Value) + ": the game uses " +
                              std::to_string(number.Value < 0 ? i : MaxTreasures) + " (0 to 10)");
  }
  SkipLine(file);
}

// A key line (at start, length characters long) that names none of the
// keys; afterPassedKey when the line before was a key the game passed over.
// True when the next line is taken as its value.
bool CheckUnknownKey(const TextFile& file, CheckReport& report, const std::string& key,
                     std::size_t start, std::size_t length, bool afterPassedKey) {
  // Tried before the pairing rule below, so a near miss is reported even straight after another
  // passed key.
  if (std::string_view loose = LooseKey(key); !loose.empty()) {
    report.At(file, start,
              Quoted(key) + " differs from " + std::string(loose) +
                  " only in blanks or case: the game passes over it and its value");
    return true;
  }
  // Pairs an unknown key with its value: of the lines FOO, 5, BAR, the first is reported, the
  // second is passed over silently as its value, and the false returned for it lets the third be
  // reported.
  if (afterPassedKey) return false;
  // The line after it is most likely its value: said with it.
  report.At(file, start,
            "unknown key " + Quoted(key) + (length > MaxNameLength ? " (cut at 80)" : "") +
                ": the game passes over it");
  return true;
}

// The initialisation file under the name the game gave it (IniFileName).
void CheckIni(std::vector<std::string>* lines) {
  const std::string& name = IniFileName;
  CheckReport report(name, lines);
  TextFile file;
  if (!OpenForCheck(file, name, report, "the game uses its defaults")) return;
  IniCheck ini;
  bool valueNext = false;  // the line after a key the game passed over
  do {
    std::size_t start = file.Position;
    std::size_t length = LineLength(file, start);
    std::string key = ReadString(file, MaxNameLength);
    SkipLine(file);
    bool afterPassedKey = valueNext;
    // Cleared before the skip below, so a blank line or a ! line also ends the pairing.
    valueNext = false;
    if (key.empty() || key[0] == '!') continue;
    auto known = std::find(std::begin(IniKeys), std::end(IniKeys), key);
    if (known == std::end(IniKeys)) {
      valueNext = CheckUnknownKey(file, report, key, start, length, afterPassedKey);
      continue;
    }
    std::size_t index = static_cast<std::size_t>(known - std::begin(IniKeys));
    int line = report.LineOf(file, start);
    if (ini.keyLines[index] != 0)
      report.AtLine(line, std::string(*known) + " again: this one replaces that of line " +
                              std::to_string(ini.keyLines[index]));
    ini.keyLines[index] = line;
    // The three file name keys come first in IniKey, in the same order as DefaultFileNames, so one
    // index serves both.
    if (index <= IniMazeFile) CheckName(file, report, DefaultFileNames[index]);
    if (index == IniNumberOfLevels) CheckLevels(file, report, ini);
    if (index == IniTreasures) CheckTreasures(file, report, ini);
  } while (!AtEnd(file));
  int levels = std::clamp(ini.levelCount == -1 ? DefaultLevelCount : ini.levelCount, 1, MaxLevels);
  // Happens when TREASURES stands before the level count: it takes 3 values by default, and if the
  // count is then 5, levels 4 and 5 have none and get 4 and 5 treasures.
  if (ini.treasuresFor != -1 && ini.treasuresFor < levels)
    report.AtLine(ini.treasuresLine, "values for " + std::to_string(ini.treasuresFor) +
                                         " levels, but there are " + std::to_string(levels) +
                                         " (line " + std::to_string(ini.levelsLine) +
                                         "): the game gives level N N treasures for the rest");
}

void CheckHighScores(std::vector<std::string>* lines) {
  CheckReport report(HighScoreFileName, lines);
  TextFile file;
  // A missing file is made at the end of the first game.
  if (!OpenForCheck(file, HighScoreFileName, report, "")) return;
  for (int s = 1; s <= SkillLevels; ++s) {
    NumberRead number = ReadNumberText(file);
    SkipLine(file);
    // Tested before CheckNumber so that a short file gives one finding, not one for each absent
    // score.
    if (number.Start >= file.Data.size()) {
      report.At(
          file, number.Start,
          "the file ends after " + std::to_string(s - 1) + " high scores: the others read as 0");
      break;
    }
    std::string what = "the high score of skill " + std::to_string(s);
    if (!CheckNumber(file, number, report, what)) continue;
    // Tests Written, not Value: 40000 makes Value negative but is a good unsigned score, while -1
    // is held as 65535.
    if (number.Written < 0)
      report.At(file, number.Start,
                what + " is negative: it reads as " +
                    std::to_string(static_cast<std::uint16_t>(number.Value)));
  }
}

// With the origin at the ninth of 16 pixels, 8 columns lie to its left and 7 to its right, hence
// -8 to 7. A figure that is also drawn mirrored must start at -7, because -8 would turn into 8,
// one column outside the cell.
struct FigureCheck {
  const char* Name;
  int LeastDx;  // the cell is 16 pixels across, the figure's origin its ninth
  int MostDx;
};

void CheckFigures(std::vector<std::string>* lines) {
  CheckReport report(FiguresFileName, lines);
  TextFile file;
  if (!OpenForCheck(file, FiguresFileName, report, "the game cannot start")) return;
  // The second player figure is drawn mirrored as well, for the left.
  const FigureCheck figures[] = {{"the player facing up or down", -8, 7},
                                 {"the player facing right", -7, 7},
                                 {"the player facing right, second frame", -8, 7},
                                 {"the pot of gold", -8, 7},
                                 {"Flonkard", -8, 7},
                                 {"Grimpler", -8, 7}};
  // Figures are told apart only by their place in the file, so the table must keep the order of
  // the ReadFigure calls in LoadFigures.
  for (const FigureCheck& figure : figures) {
    NumberRead count = ReadNumberText(file);
    SkipLine(file);
    std::string name = figure.Name;
    // A malformed count reads as 0, so no points are consumed and the next number is taken as the
    // next figure's count.
    if (!CheckNumber(file, count, report, "the point count of " + name)) continue;
    if (count.Value > MaxFigurePoints)
      report.At(
          file, count.Start,
          name + " has " + std::to_string(count.Value) + " points: only the first 80 are drawn");
    if (count.Value < 0)
      report.At(file, count.Start,
                name + " has " + std::to_string(count.Value) + " points: it draws nothing");
    // Runs to the full count even above MaxFigurePoints, as ReadFigure does, so that the position
    // arrives at the next figure's count.
    for (int i = 1; i <= count.Value; ++i) {
      NumberRead dx = ReadNumberText(file);
      NumberRead dy = ReadNumberText(file);
      std::string point = "point " + std::to_string(i) + " of " + name;
      if (dx.Start >= file.Data.size()) {
        report.At(file, dx.Start, "the data ends before " + point + ": the rest read as 0 0");
        break;
      }
      bool wellFormed = CheckNumber(file, dx, report, "the column of " + point);
      // The call stands before wellFormed so that a bad row is reported even when the column was
      // bad too.
      wellFormed = CheckNumber(file, dy, report, "the row of " + point) && wellFormed;
      if (wellFormed && i <= MaxFigurePoints &&
          (dx.Value < figure.LeastDx || dx.Value > figure.MostDx || dy.Value < 0 || dy.Value > 13))
        report.At(file, dx.Start,
                  point + " (" + std::to_string(dx.Value) + " " + std::to_string(dy.Value) +
                      ") lies outside its 16x14 cell (" + std::to_string(figure.LeastDx) + " to " +
                      std::to_string(figure.MostDx) + " across, 0 to 13 down)");
    }
  }
}

}  // namespace

std::vector<std::string> CheckDataFiles(std::string_view iniArgument) {
  std::vector<std::string> lines;
  // The settings as the game reads them; then what it passes over in them.
  ReadIniSettings(iniArgument);
  CheckIni(&lines);
  CheckHighScores(&lines);
  CheckFigures(&lines);
  CheckBoards(&lines);
  return lines;
}
