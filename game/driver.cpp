// The main routine: start-up, then games until the player declines another.
#include "game/driver.h"

#include <string>

#include "core/colours.h"
#include "core/machine.h"
#include "core/state.h"
#include "files/board_file.h"
#include "files/figures_file.h"
#include "files/high_scores.h"
#include "files/ini_file.h"
#include "game/end_of_game.h"
#include "game/trace_lines.h"
#include "rules/difficulty.h"
#include "rules/level_setup.h"
#include "rules/monster_step.h"
#include "rules/turn.h"
#include "view/board_view.h"
#include "view/help_pages.h"
#include "view/prompts.h"

namespace {

void StartGraphics() {
  GraphDriver = 3;  // EGA
  GraphMode = 1;    // 640x350, 16 colours
  InitGraph(GraphDriver, GraphMode, "");
}

void StopGraphics() {
  CloseGraph();
}

void PlayTurn() {
  AnimFrame = static_cast<std::int16_t>(AnimFrame + 1);
  UpdateDifficultyFromScore();
  // Both monsters move before the catch test, so the traced turn shows their new places together
  // with the result. The player's time comes last.
  MonsterStep(GrimplerX, GrimplerY, GrimplerIdle, CellGrimpler, GrimplerColour);
  MonsterStep(FlonkardX, FlonkardY, FlonkardIdle, CellFlonkard, FlonkardColour);
  CatchTest();
  TraceTurn();
  PlayerTimeWindow();
}

void PlayLevel() {
  ClearDevice();
  Caught = false;
  TreasuresTaken = 0;
  // Raised before the board and the set-up, which work for the current level; PlayGame starts at
  // 0, so the first level is 1.
  Level = static_cast<std::int16_t>(Level + 1);
  FlonkardIdle = 0;
  GrimplerIdle = 0;
  AnimFrame = 0;
  LoadRandomBoard();
  TraceLevel();
  SetUpLevel();
  // Traced after the set-up, so the record shows the board with the player already on it.
  TraceBoard();
  TraceValues();
  DrawBoardView();
  do PlayTurn();
  while (!Caught && !LevelCleared());
}

// One game; true when the player wants another.
bool PlayGame() {
  Score = 0;
  Level = 0;
  ShowHelp();
  SkillChoice = static_cast<std::int16_t>(AskSkill());
  Skill = SkillChoice;
  SetDifficultyForSkill(SkillChoice);
  JumpsUsed = 0;
  TraceEvent("game " + std::to_string(Skill));
  // Being caught ends the game at once. A cleared level ends it only if it is the last: with
  // LevelCount 3, clearing 1 or 2 leads to another PlayLevel.
  do PlayLevel();
  while (!Caught && !(LevelCleared() && Level == LevelCount));
  // Must come before TraceEnd, which records the high score, and before the save.
  if (Score > HighScore[Skill]) HighScore[Skill] = Score;
  TraceBoard();
  TraceEnd();
  WriteHighScores();
  return AnnounceEndOfGame();
}

}  // namespace

void RunGame(std::string_view iniArgument) {
  // The ini file comes before the other files because it sets their names. All are read and
  // checked before graphics start, so a refused board file ends the program with no display
  // opened.
  SeedRandomFromClock();
  ReadIniFile(iniArgument);
  ReadHighScores();
  LoadFigures();
  CheckBoardFile();
  StartGraphics();
  while (PlayGame()) {
  }
  StopGraphics();
  ExitProgram(ExitDone);
}
