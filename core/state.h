// The one program-wide game state. Every routine of the game reads and
// writes these variables in place; there are no copies. Arrays are indexed
// from 1 as the game counts (entry 0 is unused), and the board is
// Board[column][row] with column 1..39 and row 1..22.
#pragma once

#include <cstdint>
#include <string>

#include "core/machine.h"  // the length of the file names

constexpr int BoardWidth = 39;
constexpr int BoardHeight = 22;
constexpr int MaxTreasures = 10;
constexpr int MaxLevels = 10;
constexpr int SkillLevels = 9;
constexpr int MaxFigurePoints = 80;

// Cell codes. A monster's code is its kind number.
constexpr std::int16_t CellFlonkard = 1;
constexpr std::int16_t CellGrimpler = 2;
constexpr std::int16_t CellPlayer = 3;
constexpr std::int16_t CellWall = 35;
constexpr std::int16_t CellDot = 46;
constexpr std::int16_t CellEmpty = 49;
// Treasure i lies on the board as code 499 + i; every code of 500 or more is a treasure.
constexpr std::int16_t TreasureCode[MaxTreasures + 1] = {0,   500, 501, 502, 503, 504,
                                                         505, 506, 507, 508, 509};
constexpr bool IsTreasure(std::int16_t code) {
  return code >= TreasureCode[1];
}
// Which treasure of the level a treasure code is: 1 for 500, and so on.
constexpr int TreasureIndex(std::int16_t code) {
  return code - TreasureCode[1] + 1;
}
// One of the codes a level places (500 to 509): those the board view draws
// as a treasure and the trace writes as a digit.
constexpr bool IsPlacedTreasure(std::int16_t code) {
  return IsTreasure(code) && TreasureIndex(code) <= MaxTreasures;
}

// Headings of the player.
constexpr std::int16_t HeadingUp = 0;
constexpr std::int16_t HeadingDown = 1;
constexpr std::int16_t HeadingLeft = 2;
constexpr std::int16_t HeadingRight = 3;

struct FigurePoint {
  std::int16_t Dx;
  std::int16_t Dy;
};

struct Figure {
  std::int16_t Count;                       // as read; 0 or below draws nothing
  FigurePoint Points[MaxFigurePoints + 1];  // Points[1..Count]
};

extern std::int16_t Board[BoardWidth + 1][BoardHeight + 1];

extern std::uint16_t Score;  // wraps modulo 65536
extern std::int16_t Skill;
extern std::int16_t SkillChoice;
extern std::int16_t Level;
extern std::int16_t LevelCount;
extern std::int16_t TreasuresPerLevel[MaxLevels + 1];
extern std::int16_t TreasuresTaken;
extern std::int16_t TreasureValue[MaxTreasures + 1];

extern std::int16_t PlayerX, PlayerY;
extern std::int16_t PlayerHeading;
extern std::int16_t GrimplerX, GrimplerY, GrimplerIdle;
extern std::int16_t FlonkardX, FlonkardY, FlonkardIdle;
extern bool Caught;

extern double ChaseChance;
extern std::int16_t BaseMoveTicks;
extern std::int16_t MoveTicks;  // may fall to 0 and below
extern std::int16_t TickCount;
extern std::int16_t AnimFrame;  // wraps; its parity picks the walking pose
extern std::int16_t JumpsAllowed;
extern std::int16_t JumpsUsed;

extern std::uint16_t HighScore[SkillLevels + 1];

extern Figure FigPlayerA;  // facing up or down
extern Figure FigPlayerB;  // facing right, even frames (mirrored for left)
extern Figure FigPlayerC;  // facing right, odd frames
extern Figure FigTreasure;
extern Figure FigFlonkard;
extern Figure FigGrimpler;

extern std::string IniFileName;
extern std::string HighScoreFileName;
extern std::string FiguresFileName;
extern std::string BoardFileName;

// Why the high-score file must be left as it is (it exists but could not be
// read, so its scores would be lost, or it is an entry that no save can
// replace), empty when it may be saved; the reason is said once.
extern std::string HighScoreFileKept;
extern bool HighScoreFileKeptSaid;

extern std::int16_t GraphDriver;
extern std::int16_t GraphMode;

// Which board of the board file the current level was given (1..count);
// kept for the record of a run.
extern std::int16_t BoardNumber;

// Puts every variable back to its value at program start. The program
// itself starts that way; tests use this between cases.
void ResetGameState();
