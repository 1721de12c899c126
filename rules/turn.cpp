/*
 * Decides from the shared game state; CatchTest must run after a monster's move for
 * PlayerTimeWindow to stop on it, as the window only reads Caught.
 */
#include "rules/turn.h"

#include "core/state.h"
#include "rules/player_step.h"
#include "view/board_view.h"

bool LevelCleared() {
  return TreasuresTaken == TreasuresPerLevel[Level];
}

void CatchTest() {
  if ((GrimplerX == PlayerX && GrimplerY == PlayerY) ||
      (FlonkardX == PlayerX && FlonkardY == PlayerY))
    Caught = true;
}

void PlayerTimeWindow() {
  do {
    // TickCount is not reset here: MonsterStep sets it to 0 and the player's steps add to it.
    if (!Caught) PlayerStep();
    DrawScore();
  } while (!(TickCount >= MoveTicks || Caught || LevelCleared()));
}
