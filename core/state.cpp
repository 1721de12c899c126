/*
 * Gives the program-wide variables their storage and can put them all back to their start values.
 * They have static storage, so numbers begin at zero, flags at false and strings empty before any
 * code runs. ResetGameState sets those same values by hand, so a variable added here needs its own
 * line there too, or its value would carry over into the next test case.
 */
#include "core/state.h"

#include <cstring>

std::int16_t Board[BoardWidth + 1][BoardHeight + 1];

std::uint16_t Score;
std::int16_t Skill;
std::int16_t SkillChoice;
std::int16_t Level;
std::int16_t LevelCount;
std::int16_t TreasuresPerLevel[MaxLevels + 1];
std::int16_t TreasuresTaken;
std::int16_t TreasureValue[MaxTreasures + 1];

std::int16_t PlayerX, PlayerY;
std::int16_t PlayerHeading;
std::int16_t GrimplerX, GrimplerY, GrimplerIdle;
std::int16_t FlonkardX, FlonkardY, FlonkardIdle;
bool Caught;

double ChaseChance;
std::int16_t BaseMoveTicks;
std::int16_t MoveTicks;
std::int16_t TickCount;
std::int16_t AnimFrame;
std::int16_t JumpsAllowed;
std::int16_t JumpsUsed;

std::uint16_t HighScore[SkillLevels + 1];

Figure FigPlayerA, FigPlayerB, FigPlayerC, FigTreasure, FigFlonkard, FigGrimpler;

std::string IniFileName, HighScoreFileName, FiguresFileName, BoardFileName;
std::string HighScoreFileKept;
bool HighScoreFileKeptSaid;

std::int16_t GraphDriver;
std::int16_t GraphMode;
std::int16_t BoardNumber;

void ResetGameState() {
  // Zero is none of the cell codes, so after this the board holds neither corridor nor wall until
  // one is read.
  std::memset(Board, 0, sizeof Board);
  Score = 0;
  Skill = SkillChoice = Level = LevelCount = 0;
  std::memset(TreasuresPerLevel, 0, sizeof TreasuresPerLevel);
  TreasuresTaken = 0;
  std::memset(TreasureValue, 0, sizeof TreasureValue);
  PlayerX = PlayerY = PlayerHeading = 0;
  GrimplerX = GrimplerY = GrimplerIdle = 0;
  FlonkardX = FlonkardY = FlonkardIdle = 0;
  Caught = false;
  ChaseChance = 0.0;
  BaseMoveTicks = MoveTicks = TickCount = AnimFrame = JumpsAllowed = JumpsUsed = 0;
  std::memset(HighScore, 0, sizeof HighScore);
  // An empty Figure has a Count of 0 and so draws nothing.
  for (Figure* f :
       {&FigPlayerA, &FigPlayerB, &FigPlayerC, &FigTreasure, &FigFlonkard, &FigGrimpler})
    *f = Figure{};
  IniFileName.clear();
  HighScoreFileName.clear();
  FiguresFileName.clear();
  BoardFileName.clear();
  HighScoreFileKept.clear();
  HighScoreFileKeptSaid = false;
  GraphDriver = GraphMode = 0;
  BoardNumber = 0;
}
