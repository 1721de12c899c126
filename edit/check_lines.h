// The data check's lines as the editor shows them: each told apart as an
// error (the game stops, refuses the file or reads something other than
// what was meant) or a warning (what may well be meant), and placed on the
// board, row and column, the figure and point, or the line it is about.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Severity { Error, Warning };

enum class CheckedFile { Ini, Figures, Boards, Other };

struct CheckPlace {
  CheckedFile File = CheckedFile::Other;
  int Line = 0;  // of the file; 0 for the file as a whole
  int Board = 0;
  int Row = 0;
  int Column = 0;
  int Figure = 0;
  int Point = 0;
};

struct CheckLine {
  std::string Text;  // as the data check gives it
  Severity Level = Severity::Error;
  CheckPlace Place;
};

// Which kind a line of the check is, by what it says the game does. False
// in *known when no rule names it (it is then an error).
Severity SeverityOf(std::string_view text, bool* known = nullptr);

// The file's name as the check writes it, and its bytes, for each of the
// three files the editor holds.
struct CheckedBytes {
  CheckedFile File;
  std::string ShownName;
  std::string_view Bytes;
};

// The check's lines, placed by the files' bytes as they stood when it ran.
std::vector<CheckLine> PlacedLines(const std::vector<std::string>& lines,
                                   const std::vector<CheckedBytes>& files);
