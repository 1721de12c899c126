// The player's step within a turn's time window, and the random jump.
#pragma once

#include <cstdint>

void PlayerStep();
void RandomJump(std::int16_t oldX, std::int16_t oldY, std::int16_t& x, std::int16_t& y);
