// The data check: each thing the game would take silently or change is
// named with its file and line; the shipped data gives nothing.
#include "files/data_check.h"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "support/system_calls.h"
#include "tests/files/file_test_support.h"

namespace {

using Lines = std::vector<std::string>;

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  // If the text sought is absent, the result is the input unchanged. A case built on it then gets
  // no lines where it expects some, and fails.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text's lines (CR LF), line n numbered from 1, changed by edit.
std::string EditLine(const std::string& text, int n,
                     const std::function<std::string(std::string)>& edit) {
  // Walks the text from one CR LF to the next. A last line without an ending is handled too and
  // gets none added; a number beyond the last line changes nothing.
  std::string result;
  std::size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(start, end - start);
    // What edit returns is put in as it is, so it may hold a CR LF of its own and turn one line
    // into two, moving the later lines down by one.
    result += line == n ? edit(content) : content;
    if (end < text.size()) result += "\r\n";
    start = end + 2;
  }
  return result;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Gives each test a scratch folder with its own copy of the three shipped files, which it may
// overwrite or remove before calling Check.
class DataCheckTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    scratch.CopyIn(FLONKARD_DATA_DIR, {"flonkard.ini", "board.dat", "figures.dat"});
  }
  // Reads from the data directory and not from the scratch copy, so an edit starts from the
  // shipped text whatever the test has written before.
  std::string Shipped(const char* name) {
    return ReadWholeFile(std::string(FLONKARD_DATA_DIR) + "/" + name);
  }
  Lines Check() {
    // The check runs with the scratch folder as the current one, so lines begin with a bare name
    // such as "board.dat:6" and can be compared whole. The object has to live until the check
    // returns.
    InFolder in(scratch.Folder());
    return CheckDataFiles("");
  }
};

// The other tests rest on this: they compare complete lists, so a line raised by the shipped data
// itself would turn up in their results too.
TEST_F(DataCheckTest, TheShippedDataIsClean) {
  EXPECT_EQ(Check(), Lines{});
}

TEST_F(DataCheckTest, SaysWhatTheGameWouldTakeOtherwise) {
  const std::string board = Shipped("board.dat");
  const std::string ini = Shipped("flonkard.ini");
  const std::string figures = Shipped("figures.dat");
  // Makes an edit that keeps the first n characters of a row. The inner function holds its own
  // copy of n, as it is called after cut has returned.
  auto cut = [](std::size_t n) { return [n](const std::string& row) { return row.substr(0, n); }; };
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    Lines expected;
  } cases[] = {
      {"a short sixth line",
       "board.dat",
       EditLine(board, 6, cut(30)),
       {"board.dat:6: row 5 is 30 characters long: columns 31 to 39 are walls"}},
      {"a long row",
       "board.dat",
       EditLine(board, 3, [](const std::string& r) { return r + "##"; }),
       {"board.dat:3: row 2 is 41 characters long: only the first 39 are read"}},
      {"a tab and another wall character",
       "board.dat",
       EditLine(EditLine(board, 4, [](std::string r) { return r.replace(10, 1, "\t"); }), 7,
                [](std::string r) { return r.replace(0, 1, "X"); }),
       {"board.dat:4: row 3: a tab at column 11 is a wall, not blanks",
        "board.dat:7: row 6: \"X\" at column 1 is a wall (only a blank is a corridor)"}},
      {"a row too few before the separator",
       "board.dat",
       EditLine(board, 10,
                [](const std::string&) {
                  return "#######################################\r\n"
                         "= Extra ===============================";
                }),
       {"board.dat:2: board 1 has 9 rows before its separator: the game reads its separator "
        "and the next board's lines as the rest of its 22",
        "board.dat:12: board 2 has 13 rows before its separator: the game reads its separator "
        "and the next board's lines as the rest of its 22",
        "board.dat:1: the count gives 8 boards, 9 follow: those after it are never played"}},
      {"a count too small",
       "board.dat",
       ReplaceFirst(board, "8 mazes", "7 mazes"),
       {"board.dat:1: the count gives 7 boards, 8 follow: those after it are never played"}},
      {"a count too large",
       "board.dat",
       ReplaceFirst(board, "8 mazes", "9 mazes"),
       {"board.dat:1: the game stops: holds only 8 of the 9 boards its count gives"}},
      {"a malformed count",
       "board.dat",
       ReplaceFirst(board, "8 mazes", "8x mazes"),
       {"board.dat:1: the board count \"8x\" is not a whole number: it reads as 0",
        "board.dat:1: the game stops: gives 0 boards: the count must be 1 to 255"}},
      {"Ctrl-Z before the end",
       "board.dat",
       "1\r\n\x1a" + board,
       {"board.dat:2: the data ends at this Ctrl-Z: what follows it is not read",
        "board.dat:1: the game stops: holds only 0 of the 1 boards its count gives"}},
      {"a key in other case and an unknown key",
       "flonkard.ini",
       ReplaceFirst(ini, "MAZE FILE\r\n", "Maze File\r\nboard.dat\r\nMAZEFILE\r\n"),
       {"flonkard.ini:18: \"Maze File\" differs from MAZE FILE only in blanks or case: the game "
        "passes over it and its value",
        "flonkard.ini:20: unknown key \"MAZEFILE\": the game passes over it"}},
      {"values out of range",
       "flonkard.ini",
       ReplaceFirst(ReplaceFirst(ini, "LEVELS\r\n3", "LEVELS\r\n12"), "1 2 3", "1 2 11 -1 x"),
       {"flonkard.ini:23: 12 levels: the game plays 10 (1 to 10)",
        "flonkard.ini:28: the number of treasures of level 3 is 11: the game uses 10 (0 to 10)",
        "flonkard.ini:28: the number of treasures of level 4 is -1: the game uses 4 (0 to 10)",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message in two pieces
        "flonkard.ini:28: the number of treasures of level 5 \"x\" is not a whole number: it reads "
        "as 0",
        "flonkard.ini:28: the data ends before the number of treasures of level 6: it and the "
        "rest read as 0"}},
      {"lines ending in LF alone",
       "flonkard.ini",
       "NUMBER OF LEVELS\n2\n",
       {"flonkard.ini:1: a line ends in LF alone: only CR ends a line, so the game reads on into "
        "the next",
        "flonkard.ini:1: unknown key \"NUMBER OF LEVELS\\n2\\n\": the game passes over it"}},
      {"a long file name",
       "flonkard.ini",
       ReplaceFirst(ini, "\r\nboard.dat\r\n", "\r\n" + std::string(85, 'b') + "\r\n"),
       {"flonkard.ini:19: the name is 85 characters long: only the first 79 name the file",
        std::string(80, 'b') + ":0: not found: the game cannot start"}},
      {"too many points and a point outside the cell",
       "figures.dat",
       "81\r\n" + Repeat("0 0 ", 81) + "\r\n1\r\n-8 0\r\n" + Repeat("1\r\n0 0\r\n", 3) +
           "1\r\n0 0 0 0\r\n",
       {"figures.dat:1: the player facing up or down has 81 points: only the first 80 are drawn",
        "figures.dat:4: point 1 of the player facing right (-8 0) lies outside its 16x14 cell (-7 "
        "to 7 across, 0 to 13 down)"}},
      {"a missing figures file", "figures.dat", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts all three files back first, since the case before may have changed or removed one of
    // them.
    scratch.CopyIn(FLONKARD_DATA_DIR, {"flonkard.ini", "board.dat", "figures.dat"});
    scratch.Write(c.file, c.text);
    Lines expected = c.expected;
    // Here the expected line is built from the file name, and the case's own list, left empty in
    // the table, is not used.
    if (c.text.empty()) {
      std::filesystem::remove(scratch.Path(c.file));
      expected = {std::string(c.file) + ":0: not found: the game cannot start"};
    }
    Lines got = Check();
    EXPECT_EQ(got, expected);
  }
}

TEST_F(DataCheckTest, CorridorsOutOfReachAreNamedByRow) {
  // Walls everywhere but the player's block and a pocket at row 12.
  std::string text = "1\r\n";
  // Each of the four blocks gets some corridor, ten cells in the treasure block, so that the check
  // for empty blocks adds no lines. Only the player's block counts as reached; the three other
  // pockets are walled off from it.
  for (int y = 1; y <= 22; ++y) {
    std::string row(39, '#');
    // Index 1 is column 2, so this opens columns 2 to 14. The replacement is as long as what it
    // replaces, which keeps the row at 39 characters and avoids a line about its length.
    if (y >= 2 && y <= 8) row.replace(1, 13, std::string(13, ' '));
    if (y >= 11 && y <= 12) row.replace(1, 13, std::string(13, ' '));  // Flonkard's block
    if (y >= 2 && y <= 3) row.replace(19, 5, std::string(5, ' '));     // Grimpler's
    if (y >= 11 && y <= 12) row.replace(19, 5, std::string(5, ' '));   // the treasures'
    text += row + "\r\n";
  }
  scratch.Write("board.dat", text);
  Lines got = Check();
  // One line for each row with cells out of reach: rows 2, 3, 11 and 12, in that order. The size
  // is asserted first because got[2] is read below.
  ASSERT_EQ(got.size(), 4u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0],
            "board.dat:3: row 2: the corridor at columns 20, 21, 22, 23, 24 cannot be reached from "
            "the player's block");
  EXPECT_EQ(got[2].rfind("board.dat:12: row 11: the corridor at columns 2, 3, 4, 5, 6, 7, 8, 9 "
                         "and 10 more cannot be reached",
                         0),
            0u)
      << got[2];
}

// However many lines come before it, the line saying the game stops is
// said: a count of 8 boards over 6 boards whose rows each give two lines
// (a tab, one character short), 264 lines.
TEST_F(DataCheckTest, TheVerdictIsSaidAfterAnyNumberOfLines) {
  // A row is a tab and 37 blanks, 38 characters, so it gives one line for the tab and one for its
  // length: 44 lines a board.
  std::string board = Repeat("\t" + std::string(37, ' ') + "\r\n", 22);
  scratch.Write("board.dat", "8\r\n" + board + Repeat("=\r\n" + board, 5));
  Lines got = Check();
  // Stops the test here if the list is too short, since got[200] would then be read past its end.
  ASSERT_GT(got.size(), 200u);
  // The 201st line would be of board 5's 13th row.
  EXPECT_EQ(got[200], "board.dat:106: and more; the check stops here");
  // The verdict comes after the notice that the check stops. Boards 1 to 4 give 176 lines and 12
  // rows of board 5 give 24, which makes 200; the notice and this line bring the total to 202.
  EXPECT_EQ(got.back(),
            "board.dat:1: the game stops: holds only 6 of the 8 boards its count gives");
  EXPECT_EQ(got.size(), 202u);
}

// The file's own text in a check line is one clean line: a byte that is
// not UTF-8, or a control byte, written out.
TEST_F(DataCheckTest, TheFilesTextIsShownCleanly) {
  const std::string board = Shipped("board.dat");
  scratch.Write("board.dat",
                EditLine(board, 6, [](std::string row) { return row.replace(30, 1, "\xff"); }));
  EXPECT_EQ(Check(),
            Lines{"board.dat:6: row 5: \"\\xff\" at column 31 is a wall (only a blank is a "
                  "corridor)"});
  // Starts again from the shipped text, so the byte from the first half is gone. The expected line
  // holds a backslash, an x and two hex digits in place of the control byte.
  scratch.Write("board.dat",
                EditLine(board, 6, [](std::string row) { return row.replace(30, 1, "\x1b"); }));
  EXPECT_EQ(Check(),
            Lines{"board.dat:6: row 5: \"\\x1b\" at column 31 is a wall (only a blank is a "
                  "corridor)"});
}

TEST_F(DataCheckTest, FilesThatAreNoFilesAreNamed) {
  SKIP_ON_WINDOWS("a FIFO");
  std::filesystem::remove(scratch.Path("board.dat"));
  ASSERT_TRUE(MakeFifo(scratch.Path("board.dat")));
  std::filesystem::remove(scratch.Path("flonkard.ini"));
  // With no initialisation file the check goes on with the defaults and still looks at board.dat.
  // The FIFO has to be recognised without being opened for reading, which would wait for a writer.
  EXPECT_EQ(Check(), (Lines{"flonkard.ini:0: not found: the game uses its defaults",
                            "board.dat:0: not a regular file: the game takes it as missing"}));
  // A high-score file is made when it is missing; what is in one is read.
  scratch.Write("highscor.dat", "1\r\n-2\r\nabc\r\n");
  Lines got = Check();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[1], "highscor.dat:2: the high score of skill 2 is negative: it reads as 65534");
  EXPECT_EQ(got[2],
            "highscor.dat:3: the high score of skill 3 \"abc\" is not a whole number: it "
            "reads as 0");
}

}  // namespace
