// The board file with its start-up check: a file the check accepts gives
// boards on which every level sets up, and quickly; one it refuses stops
// the program with one line. The data check agrees with the game's.
#include <random>
#include <string>
#include <vector>

#include "core/state.h"
#include "files/board_check.h"
#include "files/board_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_end.h"
#include "rules/level_setup.h"

namespace {

// Far more random values than a level's set-up draws unless it loops.
constexpr std::size_t DrawsAllowed = 40000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  FreshMachine(data[0]);
  // The first byte also picks the settings the check measures against.
  LevelCount = static_cast<std::int16_t>(1 + data[0] % MaxLevels);
  for (int i = 1; i <= LevelCount; ++i)
    TreasuresPerLevel[i] = static_cast<std::int16_t>((data[0] / 16 + i) % (MaxTreasures + 1));
  BoardFileName = AsFile(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  bool accepted = true;
  try {
    CheckBoardFile();
  } catch (const ProgramEnd& end) {
    Require(end.code == 1, "a refused board file ends with exit code 1");
    accepted = false;
  }
  std::vector<std::string> lines;
  CheckBoards(&lines);
  bool checkStops = !lines.empty() && lines.back().find(": the game stops: ") != std::string::npos;
  Require(checkStops == !accepted, "the data check says the game stops exactly when it does");
  if (!accepted) return 0;

  std::mt19937 draws(data[0]);
  for (Level = 1; Level <= LevelCount; ++Level) {
    LoadRandomBoard();
    for (int x = 1; x <= BoardWidth; ++x)
      for (int y = 1; y <= BoardHeight; ++y)
        Require(Board[x][y] == CellDot || Board[x][y] == CellWall, "a board is dots and walls");
    Machine.scriptedRandom.clear();
    for (std::size_t i = 0; i < DrawsAllowed; ++i)
      Machine.scriptedRandom.push_back(static_cast<double>(draws()) / 4294967296.0);
    SetUpLevel();
    Require(!Machine.scriptedRandom.empty(), "a level sets up without looping");
    Require(Board[PlayerX][PlayerY] == CellPlayer, "the player stands on the board");
  }
  return 0;
}
