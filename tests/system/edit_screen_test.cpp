// The editor played as a player plays it, from a keys file: a cell
// painted and saved changes that cell's byte of the board file and nothing
// else, undone and saved gives the file back, and leaving asks first.
#include <gtest/gtest.h>

#include <algorithm>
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

// Where row y of board b starts in the shipped board file: each board
// after the first has its name line before it.
std::size_t RowOffset(const std::string& board, int b, int y) {
  std::size_t at = 0;
  for (int line = 1; line < 1 + (b - 1) * 23 + y; ++line) at = board.find("\r\n", at) + 2;
  return at;
}

// The rows of the first two boards the other way round; the line between
// them stays where it is.
std::string FirstTwoSwapped(const std::string& board) {
  auto rows = [&board](int b) {
    return board.substr(RowOffset(board, b, 1), RowOffset(board, b, 23) - RowOffset(board, b, 1));
  };
  return board.substr(0, RowOffset(board, 1, 1)) + rows(2) +
         board.substr(RowOffset(board, 1, 23), RowOffset(board, 2, 1) - RowOffset(board, 1, 23)) +
         rows(1) + board.substr(RowOffset(board, 2, 23));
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
    // Closing the window (QUIT) asks as Esc does, and leaves at once when
    // nothing is unsaved: without that the run would stop at its --until.
    {"closing with nothing unsaved leaves", "0 QUIT\n", Board, Figures, Ini},
    {"closing unsaved asks and N leaves the files", "0 RIGHT\n100 SPACE\n200 QUIT\n300 n\n", Board,
     Figures, Ini},
    {"closing unsaved asks and Y saves", "0 RIGHT\n100 SPACE\n200 QUIT\n300 y\n",
     WithByte(Board, CellOffset(Board, 3, 2), '#'), Figures, Ini},
    {"Esc at the closing question stays, closed again it asks again",
     "0 RIGHT\n100 SPACE\n200 QUIT\n300 ESC\n400 QUIT\n500 y\n",
     WithByte(Board, CellOffset(Board, 3, 2), '#'), Figures, Ini},
    {"closed at another question, that is answered no and leaving is asked next",
     "0 DEL\n100 QUIT\n", Board, Figures, Ini},
    // The list of boards (F6): the arrows choose, < and > move the chosen
    // board, Enter edits it.
    {"the second board moved up in the list", "0 F6\n100 RIGHT\n200 <\n300 code:19\n400 ESC\n",
     FirstTwoSwapped(Board), Figures, Ini},
    {"the first board moved down in the list", "0 F6\n100 >\n200 code:19\n300 ESC\n",
     FirstTwoSwapped(Board), Figures, Ini},
    {"a move in the list saved, undone and saved gives the file back",
     "0 F6\n100 RIGHT\n200 <\n300 code:19\n400 code:26\n500 code:19\n600 ESC\n", Board, Figures,
     Ini},
    {"Down goes a row of seven on, and Enter edits that board",
     "0 F6\n100 DOWN\n200 ENTER\n300 SPACE\n400 code:19\n500 ESC\n",
     WithByte(Board, RowOffset(Board, 8, 2) + 1, '#'), Figures, Ini},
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
  // Board 3, skill 9; standing still, the player is caught in seconds (not
  // with every seed: a few leave him alone for minutes).
  scratch.Write("keys", "seed 7\n0 PGDN PGDN\n100 F5\n200 ESC\n300 9\n300000 n\n300100 ESC\n");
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

// The trace's lines as time and the rest.
struct TraceLine {
  long long ms;
  std::string rest;
  bool operator==(const TraceLine&) const = default;
};

std::vector<TraceLine> Timed(const std::string& trace) {
  std::vector<TraceLine> lines;
  for (const std::string& line : Lines(trace)) {
    const std::size_t blank = line.find(' ');
    lines.push_back({std::stoll(line.substr(0, blank)), line.substr(blank + 1)});
  }
  return lines;
}

struct GameCase {
  const char* what;
  const char* ending;  // the keys that end the test game
};

// Each way a test game ends comes back to the editor as it was: its page,
// board and cursor (board 2, column 5, row 2), and its undo history, whose
// last step is the change made before the game.
const GameCase GameCases[] = {
    {"left by Esc twice", "1500 ESC\n1700 ESC\n"},
    {"caught and not played again", "300000 n\n"},
    {"its window closed, and the editor asked to stay", "2000 QUIT\n2100 ESC\n"},
};

using EditScreenTestGame = CaseTest<::testing::Test, GameCase>;

// The test game is recorded, R keeps it in a folder with the data it was
// played on, and its recording played there headless is the same game,
// line for line of the trace, as the editor played it.
TEST_P(EditScreenTestGame, ComesBackAsItWasAndReplaysFromWhereItWasKept) {
  const GameCase& c = GetParam();
  Scratch scratch("editing");
  scratch.CopyShippedData();
  const std::string scores = scratch.Read("highscor.dat");
  // Board 2, cursor to (5, 2), a wall there; the game at skill 9, with a
  // seed whose monsters catch a player standing still.
  const std::string before =
      "seed 7\n0 PGDN\n100 RIGHT RIGHT RIGHT\n200 SPACE\n300 F5\n400 ESC\n500 9\n";
  // The game kept; then undone, down a row and that cell changed, saved.
  // (R again keeps nothing more.)
  const std::string after =
      "310000 r\n310050 r\n310100 code:26\n310200 DOWN\n310300 SPACE\n310400 code:19\n310500 "
      "ESC\n";
  scratch.Write("keys", before + c.ending + after);
  RunResult run = scratch.Run({"--edit", "--headless", "--keys", "keys", "--trace", "trace"});
  ASSERT_EQ(run.exitCode, 0) << run.stdErr;
  std::string board = Board;
  const std::size_t changed = RowOffset(Board, 2, 3) + 4;
  ASSERT_EQ(board[changed], '#');
  board[changed] = ' ';
  EXPECT_EQ(scratch.Read("board.dat"), board);

  // The data as played: the one board, with the wall made before the game.
  const fs::path kept = scratch.Dir() / "test-game-1";
  EXPECT_FALSE(fs::exists(scratch.Dir() / "test-game-2"));
  std::string played =
      "1 board, played from the editor\r\n" +
      Board.substr(RowOffset(Board, 2, 1), RowOffset(Board, 2, 23) - RowOffset(Board, 2, 1));
  played[played.find("\r\n") + 2 + 41 + 4] = '#';
  EXPECT_EQ(ReadWholeFile((kept / "board.dat").string()), played);
  EXPECT_EQ(ReadWholeFile((kept / "figures.dat").string()), Figures);
  EXPECT_EQ(ReadWholeFile((kept / "flonkard.ini").string()), Ini);
  EXPECT_EQ(ReadWholeFile((kept / "highscor.dat").string()), scores);
  EXPECT_EQ(scratch.Read("highscor.dat"), scores);

  RunResult replay =
      scratch.RunIn(kept, {"--headless", "--keys", "recording.keys", "--trace", "trace"});
  ASSERT_EQ(replay.exitCode, 0) << replay.stdErr;
  std::vector<TraceLine> replayed = Timed(ReadWholeFile((kept / "trace").string()));
  ASSERT_GE(replayed.size(), 3u);
  EXPECT_EQ(replayed.front().rest.rfind("seed ", 0), 0u);
  EXPECT_EQ(replayed.back().rest, "exit 0");
  const long long end = replayed.back().ms;
  replayed = {replayed.begin() + 1, replayed.end() - 1};

  // In the editor's trace the game starts after F5's second byte is read.
  const std::vector<TraceLine> edited = Timed(scratch.Read("trace"));
  auto f5 = std::find_if(edited.begin(), edited.end(),
                         [](const TraceLine& line) { return line.rest == "key 63"; });
  ASSERT_NE(f5, edited.end());
  const long long start = f5->ms;
  std::vector<TraceLine> game;
  for (auto line = f5 + 1; line != edited.end() && line->ms <= start + end; ++line)
    game.push_back({line->ms - start, line->rest});
  EXPECT_GT(game.size(), 5u);
  EXPECT_EQ(game, replayed);
}

INSTANTIATE_TEST_SUITE_P(Ends, EditScreenTestGame, ::testing::ValuesIn(GameCases), NamedByWhat());

// A whole editing session recorded replays as it went, the test game left
// by Esc twice and the window closed at the editor included: each QUIT of
// the recording is taken where it was made.
TEST(EditScreenRecorded, ASessionReplaysAsItWent) {
  Scratch scratch("editing");
  for (const char* run : {"first", "again"}) {
    fs::create_directory(scratch.Dir() / run);
    for (const char* name : {"board.dat", "figures.dat", "flonkard.ini"})
      scratch.Write(std::string(run) + "/" + name, Shipped(name));
  }
  scratch.Write("first/keys",
                "0 F5\n100 ESC\n200 9\n1500 ESC\n1600 ESC\n2000 SPACE\n2100 QUIT\n2200 ESC\n"
                "2300 code:19\n2400 ESC\n");
  RunResult first = scratch.RunIn(
      scratch.Dir() / "first",
      {"--edit", "--headless", "--keys", "keys", "--record", "../rec", "--trace", "trace"});
  ASSERT_EQ(first.exitCode, 0) << first.stdErr;
  RunResult again = scratch.RunIn(scratch.Dir() / "again",
                                  {"--edit", "--headless", "--keys", "../rec", "--trace", "trace"});
  ASSERT_EQ(again.exitCode, 0) << again.stdErr;
  EXPECT_EQ(scratch.Read("again/trace"), scratch.Read("first/trace"));
  EXPECT_EQ(scratch.Read("again/board.dat"), scratch.Read("first/board.dat"));
  EXPECT_NE(scratch.Read("first/board.dat"), Board);
}

// S sets the seed of the test games (Backspace takes a digit back), Enter
// alone gives each its own again: the run's seed for the first of those.
TEST(EditScreenTestGameSeed, TypedOrTheRunsOwn) {
  Scratch scratch("editing");
  scratch.CopyShippedData();
  scratch.Write(
      "keys",
      "seed 7\n0 s 1 2 3 4 5 5 BACKSPACE ENTER\n100 F5\n200 ESC\n300 9\n1500 ESC\n1600 ESC\n"
      "2000 r\n2100 S ENTER\n2200 F5\n2300 ESC\n2400 9\n3500 ESC\n3600 ESC\n4000 r\n"
      "4100 ESC\n");
  RunResult run = scratch.Run({"--edit", "--headless", "--keys", "keys"});
  ASSERT_EQ(run.exitCode, 0) << run.stdErr;
  for (const auto& [folder, seed] :
       {std::pair{"test-game-1", "seed 12345"}, {"test-game-2", "seed 7"}}) {
    const std::vector<std::string> lines =
        Lines(ReadWholeFile((scratch.Dir() / folder / "recording.keys").string()));
    ASSERT_GE(lines.size(), 2u) << folder;
    EXPECT_EQ(lines[1], seed) << folder;
    RunResult replay =
        scratch.RunIn(scratch.Dir() / folder, {"--headless", "--keys", "recording.keys"});
    EXPECT_EQ(replay.exitCode, 0) << folder << ": " << replay.stdErr;
  }
}

// An initialisation file named from another folder is kept under the last
// part of its name, and the game replays with it; a data file named
// outside the data's folder keeps no game at all.
TEST(EditScreenTestGameKept, UnderTheNamesItCanHaveInItsFolder) {
  Scratch scratch("editing");
  scratch.CopyShippedData();
  const fs::path inner = scratch.Dir() / "inner";
  fs::create_directory(inner);
  for (const char* name : {"board.dat", "figures.dat"})
    fs::rename(scratch.Dir() / name, inner / name);
  const std::string keys = "0 F5\n100 ESC\n200 9\n1500 ESC\n1600 ESC\n2000 r\n2100 ESC\n";
  scratch.Write("inner/keys", keys);
  RunResult run =
      scratch.RunIn(inner, {"--edit", "--headless", "--keys", "keys", "../flonkard.ini"});
  ASSERT_EQ(run.exitCode, 0) << run.stdErr;
  const fs::path kept = inner / "test-game-1";
  EXPECT_EQ(ReadWholeFile((kept / "flonkard.ini").string()), Ini);
  RunResult replay = scratch.RunIn(kept, {"--headless", "--keys", "recording.keys"});
  EXPECT_EQ(replay.exitCode, 0) << replay.stdErr;

  // The figures named up out of the folder: the game plays, and is not kept.
  fs::rename(inner / "figures.dat", scratch.Dir() / "figures.here");
  std::string outside = Ini;
  outside.replace(outside.find("figures.dat"), 11, "../figures.here");
  scratch.Write("inner/outside.ini", outside);
  fs::remove_all(kept);
  RunResult refused = scratch.RunIn(
      inner, {"--edit", "--headless", "--keys", "keys", "--trace", "trace", "outside.ini"});
  ASSERT_EQ(refused.exitCode, 0) << refused.stdErr;
  EXPECT_NE(scratch.Read("inner/trace").find(" level 1 1"), std::string::npos);
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
