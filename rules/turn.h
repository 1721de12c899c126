// What a turn decides besides the moves: whether a monster has caught the
// player, whether the level is cleared, and the player's time window.
#pragma once

bool LevelCleared();

// Caught becomes true when a monster stands on the player's cell.
void CatchTest();

// The player's time window: his steps and the score's redraw alternate
// until MoveTicks ticks are used, he is caught, or the level is cleared.
// It always runs once, so the score is drawn even in a turn that caught him.
void PlayerTimeWindow();
