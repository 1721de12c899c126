/*
 * Turns the text lines of the data check into records with a severity and a place, so that an
 * editor can show where each one belongs. The severity comes from known phrases found in the line.
 * The place starts from the file name and line number at the line's front; for boards and figures
 * that line number becomes a byte offset, which is looked up in the file's layout. Numbers named
 * in the words then add to the place or override it, so the phrases and the wording of the check
 * must stay in step with this code.
 */
#include "edit/check_lines.h"

#include <algorithm>
#include <optional>

#include "core/state.h"
#include "edit/board_layout.h"
#include "edit/figure_edits.h"

namespace {

// Says is looked for anywhere in a line, with case and blanks exactly as written here.
struct Rule {
  std::string_view Says;
  Severity Level;
};

// What each kind of line says, as the check words it. A warning is what
// the game does with something that may well be meant; the rest change
// what the file says or keep the game from starting.
constexpr Rule Rules[] = {
    {"the game stops:", Severity::Error},
    {"not found: the game cannot start", Severity::Error},
    {"not found: the game uses its defaults", Severity::Warning},
    {"not a regular file", Severity::Error},
    {"cannot be read", Severity::Error},
    {"or more: the game reads only the first", Severity::Error},
    {"the data ends at this Ctrl-Z", Severity::Warning},
    {"a line ends in LF alone", Severity::Error},
    {"is not a whole number", Severity::Error},
    {"does not fit in 16 bits", Severity::Error},
    {"is missing: the data ends", Severity::Error},
    {"no name: the game uses", Severity::Warning},
    {"only the first 79 name the file", Severity::Error},
    {"the name holds a NUL", Severity::Error},
    {"holds control characters", Severity::Error},
    {"has blanks at its start or end", Severity::Warning},
    {"levels: the game plays", Severity::Error},
    {"it and the rest read as 0", Severity::Error},
    {"the line of values ended early", Severity::Error},
    {"(0 to 10)", Severity::Error},
    {"only in blanks or case", Severity::Error},
    {"unknown key", Severity::Warning},
    {"this one replaces that of line", Severity::Warning},
    {"the game gives level N N treasures", Severity::Warning},
    {"high scores: the others read as 0", Severity::Warning},
    {"is negative: it reads as", Severity::Warning},
    {"only the first 80 are drawn", Severity::Error},
    {"points: it draws nothing", Severity::Error},
    {"the rest read as 0 0", Severity::Error},
    {"lies outside its 16x14 cell", Severity::Warning},
    {"to 39 are walls", Severity::Error},
    {"only the first 39 are read", Severity::Error},
    {"is a wall, not blanks", Severity::Error},
    {"is a wall (only a blank is a corridor)", Severity::Warning},
    {"rows before its separator", Severity::Error},
    {"rows: the rows after them are walls", Severity::Error},
    {"rows: the game passes over those after the 22nd", Severity::Error},
    {"cannot be reached from the player's block", Severity::Warning},
    {"those after it are never played", Severity::Warning},
    {"and more; the check stops here", Severity::Warning},
};

// The first rule whose words the line holds, the longest first among
// those that overlap ("columns" is the short-row rule only when nothing
// more particular matches).
const Rule* RuleFor(std::string_view text) {
  const Rule* best = nullptr;
  // The longer phrase wins wherever it stands in the table; of two equally long, the earlier
  // stays, as the comparison is strict.
  for (const Rule& rule : Rules)
    if (text.find(rule.Says) != std::string_view::npos &&
        (!best || rule.Says.size() > best->Says.size()))
      best = &rule;
  return best;
}

// The number after the first place where word, a blank and digits follow
// one another (word may end in "s" when plural), and then after, or 0;
// atStart: the text's start only.
int NumberAfter(const std::string& text, std::string_view word, std::string_view after = {},
                bool plural = false, bool atStart = false) {
  // A place where the word is not followed by a number does not end the search; the next one is
  // tried. With plural set, "columns 40 to 45" gives 40 for "column".
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    if (atStart && at != 0) break;
    std::size_t digits = at + word.size();
    if (plural && digits < text.size() && text[digits] == 's') ++digits;
    if (digits >= text.size() || text[digits] != ' ') continue;
    std::size_t end = ++digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // At least one digit is required, as std::stoi throws without one. An empty after matches
    // whatever follows.
    if (end > digits && std::string_view(text).substr(end).starts_with(after))
      return std::stoi(text.substr(digits, end - digits));
  }
  return 0;
}

// The line (1 for the first) where the line numbered line begins.
std::size_t LineOffset(std::string_view bytes, int line) {
  std::size_t at = 0;
  for (int n = 1; n < line; ++n) {
    std::size_t cr = bytes.find('\r', at);
    if (cr == std::string_view::npos) return bytes.size();
    at = cr + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return at;
}

void PlaceOnBoard(CheckPlace& place, const std::string& text, std::string_view bytes,
                  const BoardLayout& layout) {
  if (place.Line == 0) return;
  std::size_t at = LineOffset(bytes, place.Line);
  for (std::size_t b = 0; b < layout.Boards.size(); ++b) {
    const BoardPlace& found = layout.Boards[b];
    // A board with fewer than 22 lines of its own has rows that run on into the separator and the
    // next board, so its range ends at whichever comes later. Ranges can then overlap, and the
    // first board that holds the line is taken.
    if (at < found.Start || at >= std::max(found.SeparatorEnd, found.Rows[BoardHeight].End))
      continue;
    place.Board = static_cast<int>(b) + 1;
    // Only a line that begins a row sets Row; a board's lines after its 22nd row, or its
    // separator, give the board alone.
    for (int y = 1; y <= BoardHeight; ++y)
      if (found.Rows[y].Present && found.Rows[y].Start == at) place.Row = y;
    break;
  }
  // What the words name goes before what the offset gave. A row counts only at the start of the
  // text, so that a row mentioned further on is not taken for the place.
  if (int named = NumberAfter(text, "board"); named != 0) place.Board = named;
  if (int named = NumberAfter(text, "row", {}, false, true); named != 0) place.Row = named;
  place.Column = NumberAfter(text, "column", {}, true);
}

void PlaceOnFigure(CheckPlace& place, const std::string& text, std::string_view bytes,
                   const FiguresLayout& layout) {
  if (place.Line == 0) return;
  std::size_t at = LineOffset(bytes, place.Line);
  // Searched from the last figure back, so the first hit is the nearest count line at or before
  // the offset. With count lines at 100 and 180 for figures 2 and 3, offset 150 belongs to figure
  // 2. A line before the first count line sets no figure.
  for (int f = FigureCount; f >= 1; --f) {
    if (LineStart(bytes, layout.Of(f).Count.Start) <= at) {
      place.Figure = f;
      break;
    }
  }
  place.Point = NumberAfter(text, "point", " of");
}

}  // namespace

// Words that match no rule count as an error, and known, which may be null, lets the caller tell
// that case from a real match.
Severity SeverityOf(std::string_view text, bool* known) {
  const Rule* rule = RuleFor(text);
  if (known) *known = rule != nullptr;
  return rule ? rule->Level : Severity::Error;
}

// Gives one record for each line, in the same order; a line that fits no file keeps its severity
// and an empty place.
std::vector<CheckLine> PlacedLines(const std::vector<std::string>& lines,
                                   const std::vector<CheckedBytes>& files) {
  std::vector<CheckLine> placed;
  // Laid out once, when a line needs it.
  std::optional<BoardLayout> boards;
  // Each layout is kept for the whole call, so files should hold no more than one boards file and
  // one figures file.
  std::optional<FiguresLayout> figures;
  for (const std::string& line : lines) {
    CheckLine checked{line, SeverityOf(line), {}};
    for (const CheckedBytes& file : files) {
      std::string prefix = file.ShownName + ":";
      if (line.rfind(prefix, 0) != 0) continue;
      // For "NAME:12: row 3" the search starts after the name's colon and finds the one after 12,
      // which leaves "row 3" as the words.
      std::size_t colon = line.find(": ", prefix.size());
      if (colon == std::string::npos) continue;
      checked.Place.File = file.File;
      // std::atoi stops at the colon after the number, and gives 0 when words follow the name
      // instead.
      checked.Place.Line = std::atoi(line.c_str() + prefix.size());
      std::string what = line.substr(colon + 2);
      if (file.File == CheckedFile::Boards) {
        if (!boards) boards = LayOutBoards(file.Bytes);
        PlaceOnBoard(checked.Place, what, file.Bytes, *boards);
      }
      if (file.File == CheckedFile::Figures) {
        if (!figures) figures = LayOutFigures(file.Bytes);
        PlaceOnFigure(checked.Place, what, file.Bytes, *figures);
      }
      break;
    }
    placed.push_back(std::move(checked));
  }
  return placed;
}
