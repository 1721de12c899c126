/*
 * Writes small board files to a scratch folder, points BoardFileName at them, and checks what
 * LoadRandomBoard and CheckBoardFile make of them. Rows, Join and BoardFile build the text,
 * UseFile stores it, and Load or CheckMessage then runs the code under test. Results come back
 * through globals: Board holds the cells and BoardNumber the choice, while standard error and the
 * exit code tell of a stop. Random values are scripted, so the choice is known beforehand and the
 * draws can be counted. The file has to be in place before Load or CheckMessage runs.
 */
#include "files/board_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "support/system_calls.h"
#include "support/testing.h"
#include "tests/files/file_test_support.h"

namespace {

using Corridor = std::function<bool(int x, int y)>;

// The default corridor: columns 2 to 38 of rows 2 to 21, which leaves a wall one cell thick around
// the board. The spoilt corridors further down start from it and take cells away.
bool Inside(int x, int y) {
  return x > 1 && x < 39 && y > 1 && y < 22;
}

// 22 rows of 39 characters; board "mark" has walls in columns 2..mark+1 of
// row 2, so the board that was loaded can be told from the others.
std::vector<std::string> Rows(int mark, const Corridor& corridor = Inside) {
  // x and y count from 1 as in Board, but the strings count from 0: cell (x, y) is rows[y - 1][x -
  // 1].
  std::vector<std::string> rows;
  for (int y = 1; y <= 22; ++y) {
    std::string row;
    for (int x = 1; x <= 39; ++x) {
      bool wall = !corridor(x, y) || (y == 2 && x >= 2 && x <= mark + 1);
      row += wall ? '#' : ' ';
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A count line and the boards, separated by "=" lines.
std::string BoardFile(const std::string& countLine,
                      const std::vector<std::vector<std::string>>& boards) {
  std::string text = countLine + "\r\n";
  for (std::size_t i = 0; i < boards.size(); ++i) {
    // Separators stand only between boards, so the text ends with the last board's rows; a case
    // that wants one after them adds it itself.
    if (i > 0) text += "= board " + std::to_string(i + 1) + "\r\n";
    text += Join(boards[i]);
  }
  return text;
}

int MarkOfBoard() {
  int mark = 0;
  // Adds 1 for each wall in row 2 between the borders. That equals the mark only while the rest of
  // the row is corridor: Rows(4) has walls at columns 2 to 5, giving 4.
  for (int x = 2; x <= 38; ++x) mark += Board[x][2] == CellWall;
  return mark;
}

class BoardFileTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    // Levels 1 to 3 get 1, 2 and 3 treasures, so the most a level needs is 3, the number the
    // treasure message in CheckCases names.
    LevelCount = 3;
    for (int i = 1; i <= 3; ++i) TreasuresPerLevel[i] = static_cast<std::int16_t>(i);
  }
  void UseFile(const std::string& text) { BoardFileName = scratch.Write("board.dat", text); }
  // Loads with these random values scripted and one more that must stay unused.
  void Load(std::vector<double> values) {
    ResetHeadlessMachine();  // drops what an earlier load left scripted
    // A spare value: a load that draws once too often uses it up and leaves 0 instead of 1, and
    // one that draws too seldom leaves more than 1.
    values.push_back(0.5);
    ScriptRandom(values);
    ::testing::internal::CaptureStderr();
    int code = ExitCodeOf([] { LoadRandomBoard(); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(code, -1);
    EXPECT_EQ(ScriptedRandomLeft(), 1u) << "draws exactly the values it needs";
  }
  std::string CheckMessage() {
    ::testing::internal::CaptureStderr();
    int code = ExitCodeOf([] { CheckBoardFile(); });
    std::string message = ::testing::internal::GetCapturedStderr();
    // Ties the two results together: silence must go with -1, the code a successful Load also
    // expects, and a message with exit code 1.
    EXPECT_EQ(code, message.empty() ? -1 : 1);
    return message;
  }
};

struct ChoiceCase {
  int boards;
  std::vector<double> random;
  int chosen;
};

TEST_F(BoardFileTest, PicksTruncOfRandomTimesNPlusOne) {
  const ChoiceCase cases[] = {{3, {0.7}, 3},
                              {3, {0.0}, 1},
                              {3, {0.9999999}, 3},
                              {3, {0.34}, 2},
                              {3, {0.3333}, 1},
                              {1, {0.99}, 1},
                              {8, {0.5}, 5},
                              // A value that would give N + 1 is drawn again.
                              {3, {1.0, 0.5}, 2},
                              {2, {1.0, 1.0, 0.1}, 1}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.boards) + " boards, first value " + std::to_string(c.random[0]));
    std::vector<std::vector<std::string>> boards;
    // Board k carries mark k, so the number reported and the cells loaded are checked apart; a
    // right number over the wrong rows would show.
    for (int k = 1; k <= c.boards; ++k) boards.push_back(Rows(k));
    UseFile(BoardFile(std::to_string(c.boards), boards));
    Load(c.random);
    EXPECT_EQ(BoardNumber, c.chosen);
    EXPECT_EQ(MarkOfBoard(), c.chosen);
  }
}

TEST_F(BoardFileTest, FillsEveryCellWithDotOrWall) {
  UseFile(BoardFile("1", {Rows(4)}));
  // Fills the board with a value that a load does not produce, so that a cell it passed over
  // cannot look right by chance.
  for (int x = 1; x <= 39; ++x)
    for (int y = 1; y <= 22; ++y) Board[x][y] = CellPlayer;
  Load({0.3});
  for (int x = 1; x <= 39; ++x) {
    for (int y = 1; y <= 22; ++y) {
      bool wall = !Inside(x, y) || (y == 2 && x <= 5);
      ASSERT_EQ(Board[x][y], wall ? CellWall : CellDot) << x << "," << y;
    }
  }
}

TEST_F(BoardFileTest, PassesOverBoardsOfAnyLengthUpToTheirSeparator) {
  std::vector<std::string> longBoard = Rows(1);
  longBoard.insert(longBoard.end(), {"extra", "lines", "here"});  // 25 lines
  std::vector<std::string> shortBoard = {"###", "# #", "###"};    // 3 lines
  std::vector<std::string> cutByEquals = Rows(3);
  // Index 5 is row 6. Starting with "=", it ends board 3 after five rows, and the 16 rows left
  // over become the start of board 4.
  cutByEquals[5] = "=this row ends the board";
  // The count is found after blank lines and leading blanks, and the words behind it are ignored.
  // Board 3's leftover rows run straight into Rows(4) with no separator, which makes them one
  // board of 38 lines.
  std::string text = "\r\n\r\n  5 boards follow\r\n" + Join(longBoard) + "=\r\n" +
                     Join(shortBoard) + "==== any text at all\r\n" + Join(cutByEquals) +
                     Join(Rows(4)) + "=\r\n" + Join(Rows(5));
  UseFile(text);
  // Board 4 starts on the row after the "=" row inside board 3.
  Load({0.7});  // Trunc(0.7 * 5 + 1) = 4
  EXPECT_EQ(BoardNumber, 4);
  std::vector<std::string> board3 = Rows(3);
  std::vector<std::string> board4 = Rows(4);
  for (int y = 1; y <= 22; ++y) {
    // Rows 1 to 16 come from board3[6] to board3[21], the rows after the "=" one; rows 17 to 22
    // come from board4[0] to board4[5].
    const std::string& row = y <= 16 ? board3[y + 5] : board4[y - 17];
    for (int x = 1; x <= 39; ++x) {
      ASSERT_EQ(Board[x][y], row[x - 1] == ' ' ? CellDot : CellWall) << x << "," << y;
    }
  }
  Load({0.8});  // board 5, after all of the above
  EXPECT_EQ(MarkOfBoard(), 5);
}

TEST_F(BoardFileTest, RowsAreCutAt39AndShortRowsEndInWalls) {
  std::vector<std::string> rows = Rows(0);
  rows[2] = "#" + std::string(37, ' ') + "#      ";  // 45 characters
  rows[3] = "# \t" + std::string(35, ' ') + "#";     // a tab is a wall
  rows[4] = "#    ";                                 // five characters
  // Inside a board an empty line counts as a row, here row 6, and is all wall. Were it skipped,
  // the rows below would move up.
  rows[5] = "";
  UseFile(BoardFile("1 board", {rows}));
  Load({0.0});
  EXPECT_EQ(Board[38][3], CellDot);
  EXPECT_EQ(Board[39][3], CellWall);
  EXPECT_EQ(Board[2][4], CellDot);
  EXPECT_EQ(Board[3][4], CellWall);
  EXPECT_EQ(Board[4][4], CellDot);
  for (int x = 2; x <= 5; ++x) EXPECT_EQ(Board[x][5], CellDot);
  for (int x = 6; x <= 39; ++x) EXPECT_EQ(Board[x][5], CellWall) << x;
  for (int x = 1; x <= 39; ++x) EXPECT_EQ(Board[x][6], CellWall) << x;
}

TEST_F(BoardFileTest, CtrlZAndCrOnlyLines) {
  std::vector<std::string> rows = Rows(2);
  std::string text = "1\r";
  // Lines end in CR alone, and Ctrl-Z takes the place of the CR after row 14. Rows 15 to 22 are
  // still in the file but must count as past its end.
  for (int y = 0; y < 22; ++y) text += rows[y] + (y == 13 ? "\x1a" : "\r");
  UseFile(text);
  Load({0.5});
  EXPECT_EQ(MarkOfBoard(), 2);
  EXPECT_EQ(Board[2][14], CellDot);  // row 14 is still read
  // Column 20 is corridor in rows 15 to 21 of the text, so walls there show that those rows were
  // not read.
  for (int y = 15; y <= 22; ++y) EXPECT_EQ(Board[20][y], CellWall) << y;
}

TEST_F(BoardFileTest, TheSameBoardMayComeTwice) {
  UseFile(BoardFile("2", {Rows(1), Rows(2)}));
  Load({0.6});
  // 0.6 gives Trunc(2.2) and 0.9 gives Trunc(2.8), both 2. Load also checks that a single value
  // was used, so a repeat is not drawn again.
  Load({0.9});
  EXPECT_EQ(BoardNumber, 2);
}

TEST_F(BoardFileTest, AValidFileIsCheckedWithoutADraw) {
  UseFile(BoardFile("2", {Rows(1), Rows(2)}));
  // This value must still be there after the check, which shows that checking leaves the random
  // sequence as it was.
  ScriptRandom({0.25});
  EXPECT_EQ(CheckMessage(), "");
  EXPECT_EQ(ScriptedRandomLeft(), 1u);
}

struct CheckCase {
  const char* what;
  std::string text;
  std::string problem;  // "" when the file passes
};

// This and the next two wall up one block and leave the others open, so the message can name no
// other block.
bool NoPlayerCorridor(int x, int y) {
  return Inside(x, y) && !(x <= 15 && y <= 9);
}
bool NoFlonkardCorridor(int x, int y) {
  return Inside(x, y) && !(x <= 15 && y >= 10 && y <= 18);
}
bool NoGrimplerCorridor(int x, int y) {
  return Inside(x, y) && !(x >= 19 && x <= 33 && y <= 9);
}
// Leaves two corridor cells in the treasure block, (20, 12) and (30, 12): one too few for a level
// of 3 treasures, enough for one of 2.
bool TwoTreasureCells(int x, int y) {
  bool block = x >= 19 && x <= 33 && y >= 10 && y <= 18;
  return Inside(x, y) && (!block || (y == 12 && (x == 20 || x == 30)));
}

// The problem is just the middle of the message; the test adds the bell, the file name and the
// line end. One case spoils the second board, so a check that stopped after the first would fail
// it.
std::vector<CheckCase> CheckCases() {
  return {
      {"count 0", BoardFile("0", {Rows(1)}), "gives 0 boards: the count must be 1 to 255"},
      {"count 256", BoardFile("256", {Rows(1)}), "gives 256 boards: the count must be 1 to 255"},
      {"malformed count", BoardFile("3boards", {Rows(1)}),
       "gives 0 boards: the count must be 1 to 255"},
      {"negative count", BoardFile("-2", {Rows(1)}), "gives -2 boards: the count must be 1 to 255"},
      {"empty file", "", "gives 0 boards: the count must be 1 to 255"},
      {"too few boards", BoardFile("3", {Rows(1), Rows(2)}),
       "holds only 2 of the 3 boards its count gives"},
      {"none at all", "2\r\n", "holds only 0 of the 2 boards its count gives"},
      {"last separator but no board", BoardFile("2", {Rows(1)}) + "=\r\n",
       "holds only 1 of the 2 boards its count gives"},
      {"player block walled", BoardFile("2", {Rows(1), Rows(2, NoPlayerCorridor)}),
       "board 2 has no corridor in its player block (columns 1 to 15, rows 1 to 9)"},
      {"Flonkard block walled", BoardFile("1", {Rows(1, NoFlonkardCorridor)}),
       "board 1 has no corridor in its Flonkard block (columns 1 to 15, rows 10 to 18)"},
      {"Grimpler block walled", BoardFile("2", {Rows(1, NoGrimplerCorridor), Rows(2)}),
       "board 1 has no corridor in its Grimpler block (columns 19 to 33, rows 1 to 9)"},
      {"treasure block too small", BoardFile("1", {Rows(1, TwoTreasureCells)}),
       "board 1 has 2 corridor cells in its treasure block (columns 19 to 33, rows 10 to 18), "
       "fewer than the 3 treasures of a level"},
      {"a separator after the last board is never read", BoardFile("1", {Rows(1)}) + "=\r\nxx", ""},
  };
}

TEST_F(BoardFileTest, TheStartUpCheckReportsTheProblemAndStops) {
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.what);
    UseFile(c.text);
    std::string expected =
        c.problem.empty() ? "" : "\aGame Board file (" + BoardFileName + ") " + c.problem + "\r\n";
    EXPECT_EQ(CheckMessage(), expected);
  }
}

TEST_F(BoardFileTest, TheTreasureCheckCountsOnlyTheLevelsInUse) {
  UseFile(BoardFile("1", {Rows(1, TwoTreasureCells)}));
  // Two cells are enough for levels 1 and 2, which need 2 and 1; the 10 of level 3 must not count.
  // Raising level 2 to 3 then makes the same file fail.
  LevelCount = 2;
  TreasuresPerLevel[1] = 2;
  TreasuresPerLevel[2] = 1;
  TreasuresPerLevel[3] = 10;  // beyond the last level
  EXPECT_EQ(CheckMessage(), "");
  TreasuresPerLevel[2] = 3;
  EXPECT_NE(CheckMessage(), "");
}

TEST_F(BoardFileTest, AMissingOrUnreadableFileIsNotFound) {
  for (const std::string& name : {scratch.Path("no-board.dat"), scratch.Path("")}) {
    BoardFileName = name;
    EXPECT_EQ(CheckMessage(), "\aGame Board file (" + name + ") NOT FOUND\r\n");
  }
}

TEST_F(BoardFileTest, AFileGoneBetweenLevelsEndsTheProgram) {
  UseFile(BoardFile("2", {Rows(1), Rows(2)}));
  EXPECT_EQ(CheckMessage(), "");
  Load({0.1});
  std::filesystem::remove(BoardFileName);
  ::testing::internal::CaptureStderr();
  // The first load worked, so the message can only come from opening the file anew: a load does
  // not rely on what an earlier one read.
  EXPECT_EQ(ExitCodeOf([] { LoadRandomBoard(); }), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aGame Board file (" + BoardFileName + ") NOT FOUND\r\n");
}

// A FIFO put in its place would wait for a writer for ever.
TEST_F(BoardFileTest, AFileReplacedByAFifoBetweenLevelsIsNotFound) {
  SKIP_ON_WINDOWS("a FIFO");
  UseFile(BoardFile("2", {Rows(1), Rows(2)}));
  EXPECT_EQ(CheckMessage(), "");
  // The name has to be free first, as a FIFO cannot be made where a file already stands.
  std::filesystem::remove(BoardFileName);
  ASSERT_TRUE(MakeFifo(BoardFileName));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExitCodeOf([] { LoadRandomBoard(); }), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\aGame Board file (" + BoardFileName + ") NOT FOUND\r\n");
}

TEST_F(BoardFileTest, AFileSpoiltBetweenLevelsEndsTheProgramWithoutLooping) {
  // With a count of 0 each draw gives Trunc(0 + 1) = 1, which is N + 1 and so would be drawn again
  // without end. The count has to be refused before the first draw.
  UseFile(BoardFile("0", {Rows(1)}));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExitCodeOf([] { LoadRandomBoard(); }), 1);
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "\aGame Board file (" + BoardFileName + ") gives 0 boards: the count must be 1 to 255\r\n");
}

}  // namespace
