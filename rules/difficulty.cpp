/*
 * Computes the chase chance and the move time from the skill and the score. SetDifficultyForSkill
 * must run first, since the score's formula subtracts from the BaseMoveTicks it stores.
 */
#include "rules/difficulty.h"

#include "core/state.h"

void SetDifficultyForSkill(std::int16_t skill) {
  ChaseChance = static_cast<double>(skill) / 15.0 + 0.3;
  MoveTicks = static_cast<std::int16_t>((9 - skill) * 40 + 40);
  BaseMoveTicks = MoveTicks;
  if (skill >= 1 && skill <= 4)
    JumpsAllowed = 3;
  else if (skill >= 5 && skill <= 7)
    JumpsAllowed = 2;
  else
    JumpsAllowed = 1;
}

void UpdateDifficultyFromScore() {
  if (Score <= 1000) return;
  const int wholeThousands = Score / 1000;
  ChaseChance =
      static_cast<double>(wholeThousands) / 10.0 + static_cast<double>(SkillChoice) / 15.0 + 0.3;
  // Skill 5 has a base of 200, so a score of 3000 gives 200 - 15 = 185.
  MoveTicks = static_cast<std::int16_t>(BaseMoveTicks - static_cast<std::int16_t>(Score / 200));
}
