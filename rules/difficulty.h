// The difficulty settings: from the skill level at the start of a game, and
// from the score once it is above 1000.
#pragma once

#include <cstdint>

// ChaseChance, MoveTicks, BaseMoveTicks and JumpsAllowed for a skill level.
void SetDifficultyForSkill(std::int16_t skill);
// ChaseChance and MoveTicks from Score while it is above 1000; else nothing.
void UpdateDifficultyFromScore();
