// The board file's changes as bytes: each command gives exactly these
// bytes, and what the command does not change stays byte for byte, the
// count line's words, the separators, odd rows and what follows a Ctrl-Z
// among it.
#include "edit/board_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/case_table.h"
#include "tests/edit/edit_test_support.h"

namespace {

// A board here is 22 rows of 39 characters, each ended by CR LF, so 41 bytes a row. Objects at
// namespace scope in one file are initialised in the order they are written, so these strings must
// stay above Cases, which is built from them.
const std::string Board = OpenBoard();
// Differs in bytes from NewSep, so an expected text tells a separator that was kept from one the
// edit wrote.
const std::string Sep = "= Second ==\r\n";
const std::string NewSep = std::string(39, '=') + "\r\n";
// When a count changes only its digits do: this line becomes "2 board: ours", not "2 boards:
// ours".
const std::string Head1 = "1 board: ours\r\n";
const std::string Head2 = "2 boards: ours\r\n";

using Edit = std::function<BoardEdit(const std::string&, std::string*)>;

// Gives an edit to be run later by the test, so the lambda captures its arguments by value. It
// reads the cells of one board, sets one of them and writes the board back through WithCells.
// Boards, x and y count from 1. For the board that is not there, CellsOf is called with its number
// too, before WithCells can refuse.
Edit Cell(int board, int x, int y, bool wall) {
  return [=](const std::string& bytes, std::string* why) {
    BoardLayout layout = LayOutBoards(bytes);
    return WithCells(bytes, layout, board, CellSet(CellsOf(bytes, layout, board), x, y, wall), why);
  };
}

// One edit from before to after. Since an empty after means a refusal, an edit that rightly leaves
// an empty file cannot be written as a case.
struct Case {
  const char* what;
  std::string before;
  Edit edit;
  std::string after;  // empty: refused
};

// Rows count from 1 and the line end is included: Row(2) is bytes 41 to 81. It holds only for
// boards with 41-byte rows, not for those with CR alone.
std::string Row(int y, const std::string& board = Board) {
  return board.substr(static_cast<std::size_t>(y - 1) * 41, 41);
}

// RowsUpTo(21) is 861 bytes; the case of a last row without its line end cuts the final two.
std::string RowsUpTo(int last, const std::string& board = Board) {
  return board.substr(0, static_cast<std::size_t>(last) * 41);
}

// Changes the first match only, so Replace(Board, Row(2), ...) alters one row even where later
// rows read the same. The text sought must be there: otherwise find gives npos and replace throws,
// which while Cases is being built ends the program before a test runs.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The open board with row y (its text and line end) given as text.
std::string WithRow(int y, const std::string& text) {
  // The new text may have another length, and the rows below then shift: WithRow(4, "#  \r\n")
  // puts 5 bytes in place of bytes 123 to 163, so what follows moves up by 36.
  std::string board = Board;
  return board.replace(static_cast<std::size_t>(y - 1) * 41, 41, text);
}

// Cell edits come first, then boards added, duplicated, deleted and moved. A separator belongs to
// the board after it and travels with it, while the first board has none. Missing cells are filled
// with walls: "#  " with x 8 made a corridor gains walls at x 4 to 7, and a board of 20 rows
// changed in row 22 gains a row 21 of 39 walls.
const Case Cases[] = {
    {"a wall on a corridor changes that byte alone", Head1 + Board, Cell(1, 5, 3, true),
     Head1 + WithCharAt(Board, 0, 5, 3, '#')},
    {"a corridor on the second board", Head2 + Board + Sep + Board, Cell(2, 1, 22, false),
     Head2 + Board + Sep + WithCharAt(Board, 0, 1, 22, ' ')},
    {"a cell as it already is changes nothing", Head1 + Board, Cell(1, 1, 1, true), Head1 + Board},
    {"a corridor on another wall character or a tab", Head1 + Replace(Board, "#   ", "#\tX "),
     [](const std::string& bytes, std::string* why) {
       // The replaced text has a tab at x 2 and an X at x 3 of row 2. Both cells are set before a
       // single WithCells, and both must come out as plain blanks, giving Board back.
       BoardLayout layout = LayOutBoards(bytes);
       BoardCells cells = CellsOf(bytes, layout, 1);
       cells = CellSet(CellSet(cells, 2, 2, false), 3, 2, false);
       return WithCells(bytes, layout, 1, cells, why);
     },
     Head1 + Board},
    {"a row too short is made long enough with walls", Head1 + WithRow(4, "#  \r\n"),
     Cell(1, 8, 4, false), Head1 + WithRow(4, "#  #### \r\n")},
    {"a row too long keeps what the game passes over",
     Head1 + Replace(Board, Row(2), "#" + std::string(37, ' ') + "# rest\r\n"),
     Cell(1, 39, 2, false),
     Head1 + Replace(Board, Row(2), "#" + std::string(38, ' ') + " rest\r\n")},
    {"line ends of CR alone stay so", "1\r" + OpenBoard("\r"), Cell(1, 2, 2, true),
     "1\r" + WithCharAt(OpenBoard("\r"), 0, 2, 2, '#', 1)},
    {"rows the data ends before are written as rows", Head1 + RowsUpTo(20), Cell(1, 3, 22, false),
     Head1 + RowsUpTo(20) + std::string(39, '#') + "\r\n" + "## " + std::string(36, '#') + "\r\n"},
    {"a last row without its line end gets one first", Head1 + RowsUpTo(21).substr(0, 21 * 41 - 2),
     Cell(1, 1, 22, false), Head1 + RowsUpTo(21) + " " + std::string(38, '#') + "\r\n"},
    {"what follows a Ctrl-Z stays", Head1 + Board + "\x1a" + "junk\r\n", Cell(1, 2, 2, true),
     Head1 + WithCharAt(Board, 0, 2, 2, '#') + "\x1a" + "junk\r\n"},
    {"a board whose rows run into its separator is refused", Head2 + RowsUpTo(21) + Sep + Board,
     Cell(1, 2, 2, true), ""},
    {"there is no third board", Head2 + Board + Sep + Board, Cell(3, 2, 2, true), ""},
    {"a new board at the end: the count grows, its words stay", Head1 + Board,
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 2, why); },
     "2 board: ours\r\n" + Board + NewSep + Board},
    {"a new board at the end keeps the file's last separator last", Head1 + Board + "=\r\n",
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 2, why); },
     "2 board: ours\r\n" + Board + NewSep + Board + "=\r\n"},
    {"a new first board", Head1 + WithCharAt(Board, 0, 2, 2, '#'),
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 1, why); },
     "2 board: ours\r\n" + Board + NewSep + WithCharAt(Board, 0, 2, 2, '#')},
    {"a new board in an empty file brings its count", "",
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 1, why); },
     "1\r\n" + Board},
    {"a new board past the end and one after it are refused", Head1 + Board,
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 3, why); }, ""},
    {"a duplicate follows its board, line for line",
     Head2 + Replace(Board, Row(2), "# odd\r\n") + Sep + Board,
     [](const std::string& b, std::string* why) { return WithBoardDuplicated(b, 1, why); },
     "3 boards: ours\r\n" + Replace(Board, Row(2), "# odd\r\n") + NewSep +
         Replace(Board, Row(2), "# odd\r\n") + Sep + Board},
    {"a middle board deleted with the separator before it",
     "3\r\n" + WithRow(2, "#1\r\n") + "=2\r\n" + WithRow(2, "#2\r\n") + "=3\r\n" +
         WithRow(2, "#3\r\n"),
     [](const std::string& b, std::string* why) { return WithoutBoard(b, 2, why); },
     "2\r\n" + WithRow(2, "#1\r\n") + "=3\r\n" + WithRow(2, "#3\r\n")},
    {"the first board deleted with its separator",
     Head2 + WithCharAt(Board, 0, 2, 2, '#') + Sep + Board,
     [](const std::string& b, std::string* why) { return WithoutBoard(b, 1, why); },
     "1 boards: ours\r\n" + Board},
    {"the last board deleted with the separator before it",
     Head2 + Board + Sep + WithCharAt(Board, 0, 2, 2, '#') + "=end\r\n",
     [](const std::string& b, std::string* why) { return WithoutBoard(b, 2, why); },
     "1 boards: ours\r\n" + Board + "=end\r\n"},
    {"the only board is never deleted", Head1 + Board,
     [](const std::string& b, std::string* why) { return WithoutBoard(b, 1, why); }, ""},
    {"a board moved first gives its separator to the one that was first",
     Head2 + WithCharAt(Board, 0, 2, 2, '#') + Sep + Board,
     [](const std::string& b, std::string* why) { return WithBoardMoved(b, 2, 1, why); },
     Head2 + Board + Sep + WithCharAt(Board, 0, 2, 2, '#')},
    {"a board moves with the separator that names it",
     "3\r\n" + WithRow(2, "#1\r\n") + "=2\r\n" + WithRow(2, "#2\r\n") + "=3\r\n" +
         WithRow(2, "#3\r\n") + "=end\r\n",
     [](const std::string& b, std::string* why) { return WithBoardMoved(b, 3, 2, why); },
     "3\r\n" + WithRow(2, "#1\r\n") + "=3\r\n" + WithRow(2, "#3\r\n") + "=2\r\n" +
         WithRow(2, "#2\r\n") + "=end\r\n"},
    {"a new board between two goes before the separator that names the second",
     Head2 + Board + Sep + WithRow(2, "#2\r\n"),
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 2, why); },
     "3 boards: ours\r\n" + Board + NewSep + Board + Sep + WithRow(2, "#2\r\n")},
    {"a last board without a line end moved up gets one",
     Head2 + Board + Sep + Board.substr(0, Board.size() - 2),
     [](const std::string& b, std::string* why) { return WithBoardMoved(b, 2, 1, why); },
     Head2 + Board + Sep + Board},
    {"a count that is no number is left as it is", "x\r\n" + Board,
     [](const std::string& b, std::string* why) { return WithNewBoard(b, 2, why); },
     "x\r\n" + Board + NewSep + Board},
};

using BoardEdits = CaseTest<::testing::Test, Case>;

TEST_P(BoardEdits, GiveTheseBytes) {
  const Case& c = GetParam();
  std::string why;
  GaveBytes(c.edit(c.before, &why), why, c.after);
}

// Each element of Cases becomes a test of its own, so a new case needs no change here.
INSTANTIATE_TEST_SUITE_P(Board, BoardEdits, ::testing::ValuesIn(Cases), NamedByWhat());

// Counts over the whole board, 39 by 22 or 858 cells, so a stray wall anywhere upsets the expected
// number.
int Walls(const BoardCells& cells) {
  int walls = 0;
  for (int x = 1; x <= 39; ++x)
    for (int y = 1; y <= 22; ++y) walls += cells.Wall(x, y) ? 1 : 0;
  return walls;
}

// Not even the border has walls, so those found afterwards were put there by the shape under test.
BoardCells Corridors() {
  BoardCells cells;
  for (int x = 1; x <= 39; ++x)
    for (int y = 1; y <= 22; ++y) cells.Cells[x][y] = CellDot;
  return cells;
}

// Whether a wall stands among the eight neighbours of (x, y).
bool WallBeside(const BoardCells& cells, int x, int y) {
  // The cell itself is skipped, and the bounds are tested before Wall is asked, so at an edge x 0
  // or 40 and y 0 or 23 are never looked up.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && x + dx >= 1 && x + dx <= 39 && y + dy >= 1 && y + dy <= 22 &&
          cells.Wall(x + dx, y + dy))
        return true;
  return false;
}

// The lines run both ways, straight up, from corner to corner, and to the very cell they start on.
TEST(BoardShapes, LinesAreUnbrokenAndEndWhereTheyAreAimed) {
  struct Line {
    int x1, y1, x2, y2;
  } lines[] = {{2, 2, 30, 9},  {30, 9, 2, 2}, {5, 20, 5, 3},
               {1, 1, 39, 22}, {7, 7, 7, 7},  {39, 1, 1, 22}};
  for (const Line& l : lines) {
    SCOPED_TRACE(::testing::Message() << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2);
    BoardCells cells = LineSet(Corridors(), l.x1, l.y1, l.x2, l.y2, true);
    EXPECT_TRUE(cells.Wall(l.x1, l.y1));
    EXPECT_TRUE(cells.Wall(l.x2, l.y2));
    // One cell for each step along the longer axis, plus the first: 2,2 to 30,9 has 28 steps
    // across and 7 down, so 29 walls.
    EXPECT_EQ(Walls(cells), std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1);
    // No wall of the line stands alone.
    for (int x = 1; x <= 39; ++x)
      for (int y = 1; y <= 22; ++y)
        if (cells.Wall(x, y) && !(l.x1 == l.x2 && l.y1 == l.y2)) {
          // A line of a single cell is left out above, as its one wall rightly has no neighbour.
          EXPECT_TRUE(WallBeside(cells, x, y)) << x << "," << y;
        }
  }
}

TEST(BoardShapes, RectanglesFillsAndMirrors) {
  // The corners are given in reverse here and in order for the filled one; both span x 3 to 10 and
  // y 4 to 12, 8 wide and 9 high.
  BoardCells outline = RectangleSet(Corridors(), 10, 12, 3, 4, true, false);
  // Top and bottom have 8 each, and the sides add 7 each without the corners: 30.
  EXPECT_EQ(Walls(outline), 2 * 8 + 2 * 7);
  EXPECT_TRUE(outline.Wall(3, 4) && outline.Wall(10, 12) && !outline.Wall(5, 6));
  BoardCells filled = RectangleSet(Corridors(), 3, 4, 10, 12, true, true);
  EXPECT_EQ(Walls(filled), 8 * 9);
  // A fill inside the outline stays inside it; one outside leaves the inside.
  BoardCells inside = Filled(outline, 5, 6, true);
  // The 30 walls of the outline and the 6 by 7 cells inside it make 72.
  EXPECT_EQ(Walls(inside), 8 * 9);
  BoardCells outside = Filled(outline, 1, 1, true);
  // Everything but the 42 cells inside is wall, the outline included: 816.
  EXPECT_EQ(Walls(outside), 39 * 22 - 6 * 7);
  EXPECT_FALSE(outside.Wall(5, 6));
  // Fills go side by side, not corner to corner.
  BoardCells diagonal = CellSet(CellSet(Corridors(), 1, 2, true), 2, 1, true);
  // The walls at 1,2 and 2,1 shut in the corner, so only 1,1 is added. A fill that went corner to
  // corner would slip through to 2,2 and flood the board.
  EXPECT_EQ(Walls(Filled(diagonal, 1, 1, true)), 3);
  BoardCells corner = CellSet(Corridors(), 1, 2, true);
  // Left to right x becomes 40 - x, and top to bottom y becomes 23 - y, so 1,2 goes to 39,2 or to
  // 1,21.
  EXPECT_TRUE(MirroredLeftRight(corner).Wall(39, 2));
  EXPECT_TRUE(MirroredTopBottom(corner).Wall(1, 21));
  // The wall is moved, not copied: a mirror that kept the old one would count 2.
  EXPECT_EQ(Walls(MirroredLeftRight(corner)), 1);
}

}  // namespace
