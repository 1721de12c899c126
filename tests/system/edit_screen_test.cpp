// The editor played as a player plays it, from a keys file: a cell
// painted and saved changes that cell's byte of the board file and nothing
// else, undone and saved gives the file back, and leaving asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_table.h"
#include "support/scratch.h"
#include "tests/system/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string Shipped(const char* name) {
  return ReadWholeFile(std::string(FLONKARD_DATA) + "/" + name);
}

// Where the character of cell (x, y) of the first board lies in the file.
std::size_t CellOffset(const std::string& board, int x, int y) {
  return board.find("\r\n") + 2 + static_cast<std::size_t>(y - 1) * 41 +
         static_cast<std::size_t>(x - 1);
}

std::string WithByte(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

struct Case {
  const char* what;
  const char* keys;
  std::string board;  // the files expected afterwards
  std::string figures;
  std::string ini;
};

const std::string Board = Shipped("board.dat");
const std::string Figures = Shipped("figures.dat");
const std::string Ini = Shipped("flonkard.ini");

std::string IniWithFourLevels() {
  std::string ini = Ini;
  ini.replace(ini.find("LEVELS\r\n3"), 9, "LEVELS\r\n4");
  return ini.replace(ini.find("1 2 3"), 5, "1 2 3 4");
}

// The cursor starts on column 2, row 2; the first board's (3, 2) is a corridor.
const Case Cases[] = {
    {"a cell painted and saved changes that byte alone",
     "0 RIGHT\n100 SPACE\n200 code:19\n300 ESC\n", WithByte(Board, CellOffset(Board, 3, 2), '#'),
     Figures, Ini},
    {"undone and saved gives the file back",
     "0 RIGHT\n100 SPACE\n200 code:19\n300 code:26\n400 code:19\n500 ESC\n", Board, Figures, Ini},
    {"undone and done again",
     "0 RIGHT\n100 SPACE\n300 code:26\n400 code:25\n500 code:19\n600 ESC\n",
     WithByte(Board, CellOffset(Board, 3, 2), '#'), Figures, Ini},
    {"leaving unsaved asks and N leaves the files as they were",
     "0 RIGHT\n100 SPACE\n200 ESC\n300 n\n", Board, Figures, Ini},
    {"Esc at the question goes back to the editor",
     "0 RIGHT\n100 SPACE\n200 ESC\n300 ESC\n400 code:19\n500 ESC\n",
     WithByte(Board, CellOffset(Board, 3, 2), '#'), Figures, Ini},
    {"Y at the question saves and leaves", "0 RIGHT\n100 SPACE\n200 ESC\n300 y\n",
     WithByte(Board, CellOffset(Board, 3, 2), '#'), Figures, Ini},
    {"a point of a figure cleared", "0 F2\n100 SPACE\n200 code:19\n300 ESC\n", Board,
     [] {
       std::string figures = Figures;
       figures.replace(0, 2, "56");
       return figures.replace(figures.find("-1 0   0 0   1 0"), 16, "-1 0   1 0");
     }(),
     Ini},
    {"one more level", "0 F3\n100 RIGHT\n200 code:19\n300 ESC\n", Board, Figures,
     IniWithFourLevels()},
};

using EditScreen = CaseTest<::testing::Test, Case>;

TEST_P(EditScreen, ChangesTheFilesAsTyped) {
  const Case& c = GetParam();
  Scratch scratch("editing");
  scratch.CopyShippedData();
  scratch.Write("keys", c.keys);
  RunResult run = scratch.Run({"--edit", "--headless", "--keys", "keys"});
  EXPECT_EQ(run.exitCode, 0) << run.stdErr;
  EXPECT_EQ(scratch.Read("board.dat"), c.board);
  EXPECT_EQ(scratch.Read("figures.dat"), c.figures);
  EXPECT_EQ(scratch.Read("flonkard.ini"), c.ini);
  EXPECT_FALSE(fs::exists(scratch.Dir() / "flonkard.ini.unsaved"));
}

INSTANTIATE_TEST_SUITE_P(Keys, EditScreen, ::testing::ValuesIn(Cases), NamedByWhat());

// An editor stopped with changes unsaved leaves them in the recovery file,
// and the next one offers them back.
TEST(EditScreenRecovery, AnEditorStoppedUnsavedOffersItsChangesNextTime) {
  Scratch scratch("editing");
  scratch.CopyShippedData();
  scratch.Write("keys", "0 RIGHT\n100 SPACE\n");
  RunResult stopped = scratch.Run({"--edit", "--headless", "--keys", "keys", "--until", "500"});
  EXPECT_EQ(stopped.exitCode, 3) << stopped.stdErr;
  EXPECT_EQ(scratch.Read("board.dat"), Board);
  EXPECT_TRUE(fs::exists(scratch.Dir() / "flonkard.ini.unsaved"));
  scratch.Write("keys", "0 y\n100 code:19\n200 ESC\n");
  RunResult again = scratch.Run({"--edit", "--headless", "--keys", "keys"});
  EXPECT_EQ(again.exitCode, 0) << again.stdErr;
  EXPECT_EQ(scratch.Read("board.dat"), WithByte(Board, CellOffset(Board, 3, 2), '#'));
  EXPECT_FALSE(fs::exists(scratch.Dir() / "flonkard.ini.unsaved"));
}

// F5 plays the board under the cursor at once on a board file holding it
// alone, nothing saved and no high score kept, and comes back to the
// editor, where Esc leaves.
TEST(EditScreenPlay, F5PlaysTheBoardUnderTheCursorAlone) {
  Scratch scratch("editing");
  scratch.CopyShippedData();
  const std::string scores = scratch.Read("highscor.dat");
  // Board 3, skill 9; standing still, the player is caught in seconds.
  scratch.Write("keys", "0 PGDN PGDN\n100 F5\n200 ESC\n300 9\n300000 n\n300100 ESC\n");
  RunResult run = scratch.Run({"--edit", "--headless", "--keys", "keys", "--trace", "trace"});
  EXPECT_EQ(run.exitCode, 0) << run.stdErr;
  const std::vector<std::string> trace = Lines(scratch.Read("trace"));
  auto line = [&trace](const std::string& word) {
    for (const std::string& l : trace)
      if (l.find(" " + word + " ") != std::string::npos) return l.substr(l.find(word));
    return std::string();
  };
  EXPECT_EQ(line("level"), "level 1 1");  // board 1 of a file of one
  EXPECT_EQ(line("end").rfind("end caught=1 level=1", 0), 0u) << line("end");
  // The board the level set up is board 3: every corridor of it is open
  // there (the set-up only opens walls).
  std::string rows = line("board").substr(6);
  std::size_t start = 0;
  for (int i = 0; i < 2 * 23; ++i) start = Board.find("\r\n", start) + 2;  // two boards on
  start = Board.find("\r\n", start) + 2;  // and the third's separator
  std::size_t walls = 0;
  for (int y = 1; y <= 22; ++y)
    for (int x = 1; x <= 39; ++x) {
      char file =
          Board[start + static_cast<std::size_t>(y - 1) * 41 + static_cast<std::size_t>(x - 1)];
      char played = rows[static_cast<std::size_t>(y - 1) * 40 + static_cast<std::size_t>(x - 1)];
      if (file == ' ') {
        EXPECT_NE(played, '#') << x << "," << y;
      }
      walls += played == '#' ? 1 : 0;
    }
  EXPECT_GT(walls, 300u);
  EXPECT_EQ(scratch.Read("board.dat"), Board);
  EXPECT_EQ(scratch.Read("flonkard.ini"), Ini);
  EXPECT_EQ(scratch.Read("highscor.dat"), scores);
}

}  // namespace
