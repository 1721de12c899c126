// The data files that ship with the game: they load without a message and
// the mazes are fit to play in.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "files/board_file.h"
#include "files/figures_file.h"
#include "files/high_scores.h"
#include "files/ini_file.h"
#include "support/testing.h"
#include "tests/files/file_test_support.h"

namespace {

// The shipped files are opened by their short names from their own folder,
// as the game opens them: the game reads only the start of a long name, and
// the checkout's path may be longer than that.
class ShippedDataTest : public DataFileTest {
 protected:
  InFolder inData{FLONKARD_DATA_DIR};
};

TEST_F(ShippedDataTest, TheSettingsFileGivesTheDefaults) {
  ::testing::internal::CaptureStderr();
  ReadIniFile("flonkard.ini");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(HighScoreFileName, "highscor.dat");
  EXPECT_EQ(FiguresFileName, "figures.dat");
  EXPECT_EQ(BoardFileName, "board.dat");
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(TreasuresPerLevel[1], 1);
  EXPECT_EQ(TreasuresPerLevel[2], 2);
  EXPECT_EQ(TreasuresPerLevel[3], 3);
  EXPECT_EQ(TreasuresPerLevel[4], -1);
}

TEST_F(ShippedDataTest, TheSettingsFileNamesEveryKeyWithAComment) {
  std::string text = ReadWholeFile("flonkard.ini");
  for (const char* key :
       {"HIGH SCORE FILE", "FIGURES FILE", "MAZE FILE", "NUMBER OF LEVELS", "TREASURES"}) {
    std::string line = std::string("\r\n") + key + "\r\n";
    std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << key;
    // The line before the key is a comment explaining it.
    std::size_t start = text.rfind("\r\n", at - 1);
    start = start == std::string::npos ? 0 : start + 2;
    EXPECT_EQ(text[start], '!') << key;
  }
}

// A first run finds a table of nine zeros, as the game itself would write
// it, and says nothing.
TEST_F(ShippedDataTest, TheHighScoreFileIsNineZeros) {
  EXPECT_EQ(ReadWholeFile("highscor.dat"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  HighScoreFileName = "highscor.dat";
  for (int s = 1; s <= SkillLevels; ++s) HighScore[s] = 7;
  ::testing::internal::CaptureStderr();
  ReadHighScores();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (int s = 1; s <= SkillLevels; ++s) EXPECT_EQ(HighScore[s], 0) << s;
}

std::set<std::pair<int, int>> PointSet(const Figure& figure) {
  std::set<std::pair<int, int>> points;
  for (int i = 1; i <= figure.Count; ++i) points.insert({figure.Points[i].Dx, figure.Points[i].Dy});
  return points;
}

TEST_F(ShippedDataTest, TheFiguresFitTheirCell) {
  FiguresFileName = "figures.dat";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExitCodeOf([] { LoadFigures(); }), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const Figure* figures[] = {&FigPlayerA,  &FigPlayerB,  &FigPlayerC,
                             &FigTreasure, &FigFlonkard, &FigGrimpler};
  for (int f = 0; f < 6; ++f) {
    const Figure& figure = *figures[f];
    ASSERT_GE(figure.Count, 20) << "figure " << f + 1;
    ASSERT_LE(figure.Count, MaxFigurePoints) << "figure " << f + 1;
    // A walking pose is mirrored about the figure origin for the left, so it
    // keeps to -7..7 to stay inside the cell either way.
    int leftmost = f < 3 ? -7 : -8;
    for (int i = 1; i <= figure.Count; ++i) {
      EXPECT_GE(figure.Points[i].Dx, leftmost) << "figure " << f + 1 << " point " << i;
      EXPECT_LE(figure.Points[i].Dx, 7) << "figure " << f + 1 << " point " << i;
      EXPECT_GE(figure.Points[i].Dy, 0) << "figure " << f + 1 << " point " << i;
      EXPECT_LE(figure.Points[i].Dy, 13) << "figure " << f + 1 << " point " << i;
    }
    EXPECT_EQ(PointSet(figure).size(), static_cast<std::size_t>(figure.Count))
        << "figure " << f + 1 << " repeats a point";
  }
  // The two walking poses differ, and so do the monsters, by a good part.
  auto shared = [](const Figure& a, const Figure& b) {
    std::set<std::pair<int, int>> pa = PointSet(a), pb = PointSet(b), both;
    std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(),
                          std::inserter(both, both.begin()));
    return both.size();
  };
  EXPECT_LT(shared(FigFlonkard, FigGrimpler) * 3, static_cast<std::size_t>(FigGrimpler.Count));
  EXPECT_LT(shared(FigPlayerB, FigPlayerC) + 8, static_cast<std::size_t>(FigPlayerC.Count));
}

// The boards as text: each board's lines, and the separator lines.
struct BoardText {
  std::string countLine;
  std::vector<std::vector<std::string>> boards;
  std::vector<std::string> separators;
};

BoardText SplitBoardFile() {
  std::string text = ReadWholeFile("board.dat");
  BoardText result;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  result.countLine = lines.at(0);
  result.boards.emplace_back();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '=') {
      result.separators.push_back(lines[i]);
      result.boards.emplace_back();
    } else {
      result.boards.back().push_back(lines[i]);
    }
  }
  return result;
}

TEST_F(ShippedDataTest, TheBoardFileIsLaidOutCleanly) {
  BoardText file = SplitBoardFile();
  std::istringstream countLine(file.countLine);
  int count = 0;
  std::string word;
  countLine >> count >> word;
  EXPECT_GE(count, 8);
  EXPECT_FALSE(word.empty()) << "the count line explains itself";
  ASSERT_EQ(file.boards.size(), static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < file.boards.size(); ++k) {
    ASSERT_EQ(file.boards[k].size(), 22u) << "board " << k + 1;
    for (const std::string& row : file.boards[k]) EXPECT_EQ(row.size(), 39u) << "board " << k + 1;
  }
  for (const std::string& separator : file.separators) {
    EXPECT_NE(separator.find_first_not_of("= "), std::string::npos)
        << "a separator names its board";
  }
}

TEST_F(ShippedDataTest, EveryBoardPassesTheStartUpCheckForTenTreasures) {
  BoardFileName = "board.dat";
  LevelCount = MaxLevels;
  for (int i = 1; i <= MaxLevels; ++i) TreasuresPerLevel[i] = MaxTreasures;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExitCodeOf([] { CheckBoardFile(); }), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

using Grid = std::vector<std::vector<bool>>;  // [x][y], true for a corridor

// Loads board k of n through the game's own reader.
Grid LoadBoard(int k, int n) {
  ResetHeadlessMachine();
  ScriptRandom({(k - 0.5) / n});
  LoadRandomBoard();
  EXPECT_EQ(BoardNumber, k);
  Grid grid(BoardWidth + 2, std::vector<bool>(BoardHeight + 2, false));
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y) grid[x][y] = Board[x][y] == CellDot;
  return grid;
}

int Neighbours(const Grid& g, int x, int y) {
  return g[x - 1][y] + g[x + 1][y] + g[x][y - 1] + g[x][y + 1];
}

int BlockCells(const Grid& g, int x0, int y0) {
  int cells = 0;
  for (int x = x0; x < x0 + 15; ++x)
    for (int y = y0; y < y0 + 9; ++y) cells += g[x][y];
  return cells;
}

// The corridor cells a flood fill from first reaches.
int ReachedCells(const Grid& g, std::pair<int, int> first) {
  Grid seen(g.size(), std::vector<bool>(g[0].size(), false));
  std::vector<std::pair<int, int>> open{first};
  seen[first.first][first.second] = true;
  int reached = 0;
  while (!open.empty()) {
    auto [x, y] = open.back();
    open.pop_back();
    ++reached;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (g[x + dx][y + dy] && !seen[x + dx][y + dy]) {
        seen[x + dx][y + dy] = true;
        open.push_back({x + dx, y + dy});
      }
    }
  }
  return reached;
}

// The steps from the dead end at x, y back to the nearest junction.
int DeadEndLength(const Grid& g, int x, int y) {
  int px = 0, py = 0, cx = x, cy = y, length = 0;
  while (Neighbours(g, cx, cy) <= 2 && length < 100) {
    int nx = 0, ny = 0;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (g[cx + dx][cy + dy] && !(cx + dx == px && cy + dy == py)) nx = cx + dx, ny = cy + dy;
    }
    if (nx == 0) break;
    px = cx, py = cy, cx = nx, cy = ny, ++length;
  }
  return length;
}

// The maze rules of the shipped boards: a wall border, corridors one cell
// wide, all of one piece, with loops and no dead end longer than two cells,
// and room in every block the level set-up places into.
void CheckMaze(const Grid& g, int k) {
  SCOPED_TRACE("board " + std::to_string(k));
  for (int x = 1; x <= BoardWidth; ++x) ASSERT_FALSE(g[x][1] || g[x][BoardHeight]) << x;
  for (int y = 1; y <= BoardHeight; ++y) ASSERT_FALSE(g[1][y] || g[BoardWidth][y]) << y;
  int cells = 0, links = 0;
  std::pair<int, int> first{0, 0};
  for (int x = 1; x < BoardWidth; ++x) {
    for (int y = 1; y < BoardHeight; ++y) {
      EXPECT_FALSE(g[x][y] && g[x + 1][y] && g[x][y + 1] && g[x + 1][y + 1])
          << "corridor two wide at " << x << "," << y;
      if (!g[x][y]) continue;
      if (cells++ == 0) first = {x, y};
      links += g[x + 1][y] + g[x][y + 1];
    }
  }
  EXPECT_EQ(ReachedCells(g, first), cells) << "every corridor cell reachable";
  EXPECT_GE(links - cells + 1, 10) << "loops";
  for (int x = 2; x < BoardWidth; ++x) {
    for (int y = 2; y < BoardHeight; ++y) {
      if (g[x][y] && Neighbours(g, x, y) == 1) {
        EXPECT_LE(DeadEndLength(g, x, y), 2) << "dead end at " << x << "," << y;
      }
    }
  }
  EXPECT_GE(BlockCells(g, 1, 1), 1) << "player block";
  EXPECT_GE(BlockCells(g, 1, 10), 1) << "Flonkard block";
  EXPECT_GE(BlockCells(g, 19, 1), 1) << "Grimpler block";
  EXPECT_GE(BlockCells(g, 19, 10), 10) << "treasure block";
}

// A shifted copy differs in next to nothing; two lattice mazes share their
// pillars, so one tenth of the cells is already a different layout.
// Cells that differ between two boards, the second moved by (dx, dy), over
// the interior they share.
double Difference(const Grid& a, const Grid& b, int dx, int dy) {
  int differ = 0, compared = 0;
  for (int x = 2; x < BoardWidth; ++x) {
    for (int y = 2; y < BoardHeight; ++y) {
      int bx = x + dx, by = y + dy;
      if (bx < 2 || bx >= BoardWidth || by < 2 || by >= BoardHeight) continue;
      ++compared;
      differ += a[x][y] != b[bx][by];
    }
  }
  return static_cast<double>(differ) / compared;
}

TEST_F(ShippedDataTest, EveryBoardIsAFairMazeOfItsOwn) {
  BoardFileName = "board.dat";
  int count = static_cast<int>(SplitBoardFile().boards.size());
  std::vector<Grid> grids;
  for (int k = 1; k <= count; ++k) {
    grids.push_back(LoadBoard(k, count));
    CheckMaze(grids.back(), k);
  }
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -4; dy <= 4; ++dy) {
          EXPECT_GT(Difference(grids[a], grids[b], dx, dy), 0.1)
              << "boards " << a + 1 << " and " << b + 1 << " shifted by " << dx << "," << dy;
        }
      }
    }
  }
}

}  // namespace
